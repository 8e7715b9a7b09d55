#include "quillmark/rules/ClsResourseS.h"

#include "platform/vb/VbError.h"

namespace {

template <typename Record>
void CheckIndex(const QList<std::shared_ptr<Record>> &list, int index)
{
    if (index < 0 || index >= list.size())
        throw VbError(vbErrSubscriptOutOfRange);
}

template <typename Record>
std::shared_ptr<Record> Slot(QList<std::shared_ptr<Record>> &list, int index)
{
    CheckIndex(list, index);
    if (!list[index])
        list[index] = std::make_shared<Record>();
    return list[index];
}

template <typename Record>
void EmptySlot(QList<std::shared_ptr<Record>> &list, int index)
{
    CheckIndex(list, index);
    list[index].reset();
}

} // namespace

void ClsResourseS::AddEmployee(std::shared_ptr<ClsResourceEmployee> newEmploy)
{
    m_employees.append(std::move(newEmploy));
}

void ClsResourseS::RemoveEmployee(int index)
{
    EmptySlot(m_employees, index);
}

std::shared_ptr<ClsResourceEmployee> ClsResourseS::Employee(int index)
{
    return Slot(m_employees, index);
}

void ClsResourseS::AddRoom(std::shared_ptr<ClsResourceRoom> newRoom)
{
    m_rooms.append(std::move(newRoom));
}

void ClsResourseS::RemoveRoom(int index)
{
    EmptySlot(m_rooms, index);
}

std::shared_ptr<ClsResourceRoom> ClsResourseS::Room(int index)
{
    return Slot(m_rooms, index);
}

void ClsResourseS::AddPerson(std::shared_ptr<ClsResourcePerson> newPerson)
{
    m_persons.append(std::move(newPerson));
}

void ClsResourseS::RemovePerson(int index)
{
    EmptySlot(m_persons, index);
}

std::shared_ptr<ClsResourcePerson> ClsResourseS::Person(int index)
{
    return Slot(m_persons, index);
}
