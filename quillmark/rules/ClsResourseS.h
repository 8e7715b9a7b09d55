#pragma once

#include "quillmark/rules/ClsResourceEmployee.h"
#include "quillmark/rules/ClsResourcePerson.h"
#include "quillmark/rules/ClsResourceRoom.h"

#include <QList>

#include <memory>

// The resources of the schedule in display order: position i is the resource's column in the day
// view. The list holds shared records: a record read from it is the record in it, and every
// window handed the list works on the main window's object. Rooms and persons are kept in lists
// of the same shape. Positions outside 0 to count - 1 raise VbError 9 (subscript out of range).
class ClsResourseS
{
public:
    void AddEmployee(std::shared_ptr<ClsResourceEmployee> newEmploy);
    // Empties the slot; the count and the other positions stay.
    void RemoveEmployee(int index);
    // The record at index; an emptied slot gets a new empty record, which stays in it.
    std::shared_ptr<ClsResourceEmployee> Employee(int index);

    void AddRoom(std::shared_ptr<ClsResourceRoom> newRoom);
    void RemoveRoom(int index);
    std::shared_ptr<ClsResourceRoom> Room(int index);

    void AddPerson(std::shared_ptr<ClsResourcePerson> newPerson);
    void RemovePerson(int index);
    std::shared_ptr<ClsResourcePerson> Person(int index);

    // The number of employee slots, emptied ones included.
    int EmployeeCount() const { return int(m_employees.size()); }

private:
    QList<std::shared_ptr<ClsResourceEmployee>> m_employees;
    QList<std::shared_ptr<ClsResourceRoom>> m_rooms;
    QList<std::shared_ptr<ClsResourcePerson>> m_persons;
};
