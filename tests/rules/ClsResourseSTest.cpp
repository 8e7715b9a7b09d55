#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/rules/ClsWaitingList.h"

#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ClsResourceEmployee> employee(int id, const QString &first, const QString &last)
{
    auto e = std::make_shared<ClsResourceEmployee>();
    e->ResourceID = id;
    e->EmployeeID = QString::number(id);
    e->FirstName = first;
    e->Surname = last;
    e->DisplayName = first;
    return e;
}

TEST(ClsResourseSTest, KeepsRecordsInTheOrderAddedAndSharesThem)
{
    ClsResourseS list;
    EXPECT_EQ(list.EmployeeCount(), 0);
    EXPECT_THROW(list.Employee(0), VbError);
    auto first = employee(4, "Ann", "Lee");
    list.AddEmployee(first);
    list.AddEmployee(employee(7, "Bo", "Ray"));
    list.AddEmployee(employee(9, "Cy", "Tan"));
    ASSERT_EQ(list.EmployeeCount(), 3);
    EXPECT_EQ(list.Employee(0)->FirstName, "Ann");
    EXPECT_EQ(list.Employee(1)->FirstName, "Bo");
    EXPECT_EQ(list.Employee(2)->FirstName, "Cy");
    try {
        list.Employee(3);
        FAIL() << "position 3 is outside the list";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), vbErrSubscriptOutOfRange);
    }
    EXPECT_THROW(list.Employee(-1), VbError);

    list.Employee(0)->DisplayName = "Annie"; // a record read out is the record in the list
    EXPECT_EQ(first->DisplayName, "Annie");
}

TEST(ClsResourseSTest, RemovedSlotsStayCountedAndComeBackEmpty)
{
    ClsResourseS list;
    list.AddEmployee(employee(4, "Ann", "Lee"));
    list.AddEmployee(employee(7, "Bo", "Ray"));
    list.AddEmployee(employee(9, "Cy", "Tan"));
    list.RemoveEmployee(1);
    EXPECT_EQ(list.EmployeeCount(), 3);
    auto empty = list.Employee(1);
    EXPECT_EQ(empty->ResourceID, 0);
    EXPECT_TRUE(empty->FirstName.isEmpty() && empty->EmployeeID.isEmpty() && empty->DisplayName.isEmpty());
    EXPECT_EQ(list.Employee(1), empty); // the new record stays in the slot
    EXPECT_EQ(list.Employee(2)->FirstName, "Cy");
    EXPECT_THROW(list.RemoveEmployee(3), VbError);

    EXPECT_THROW(list.Room(0), VbError);
    EXPECT_THROW(list.RemovePerson(0), VbError);
    list.AddRoom(std::make_shared<ClsResourceRoom>());
    list.RemoveRoom(0);
    EXPECT_TRUE(list.Room(0)->RoomName.isEmpty());
}

TEST(ClsResourseSTest, ArrIndexOfEmployeeFindsTheColumnOfAnId)
{
    ClsBusLogic logic;
    ClsResourseS list;
    EXPECT_FALSE(logic.ArrIndexOfEmployee(list, 4).isValid());
    list.AddEmployee(employee(4, "Ann", "Lee"));
    list.AddEmployee(employee(7, "Bo", "Ray"));
    list.AddEmployee(employee(7, "Bo", "Again"));
    EXPECT_EQ(logic.ArrIndexOfEmployee(list, 7), QVariant(1));
    EXPECT_EQ(logic.ArrIndexOfEmployee(list, 4), QVariant(0));
    const QVariant none = logic.ArrIndexOfEmployee(list, 99);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.toInt(), 0); // read as a number: the first column

    list.RemoveEmployee(0); // an emptied slot holds no id and matches nothing
    EXPECT_EQ(logic.ArrIndexOfEmployee(list, 7), QVariant(1));
    EXPECT_FALSE(logic.ArrIndexOfEmployee(list, 0).isValid());
}

TEST(ClsResourseSTest, ArrIndexOfEmployeeReadsAnIdWrittenAsANumberInAnyForm)
{
    ClsBusLogic logic;
    ClsResourseS list;
    for (const char *id : {"007", " 8", "x9", "12345678901234567890"}) {
        auto e = employee(0, "Ann", "Lee");
        e->EmployeeID = QString::fromLatin1(id);
        list.AddEmployee(e);
    }
    EXPECT_EQ(logic.ArrIndexOfEmployee(list, 7), QVariant(0));
    EXPECT_EQ(logic.ArrIndexOfEmployee(list, 8), QVariant(1));
    EXPECT_FALSE(logic.ArrIndexOfEmployee(list, 9).isValid());
    EXPECT_FALSE(logic.ArrIndexOfEmployee(list, 0).isValid());
}

TEST(ClsResourseSTest, RecordNames)
{
    ClsResourceEmployee e;
    e.Title = "Dr";
    e.FirstName = "First";
    e.Surname = "Last";
    e.EmployeeID = "12";
    EXPECT_EQ(e.FullPersonName(), "Dr First Last");
    EXPECT_EQ(e.FullEmployeeName(), "12: First Last");
    e.Title.clear();
    EXPECT_EQ(e.FullPersonName(), " First Last");

    ClsResourcePerson p;
    p.FirstName = "First";
    p.Surname = "Last";
    EXPECT_EQ(p.FullPersonName(), " First Last");
    ClsWaitingList w;
    w.Title = "Ms";
    EXPECT_EQ(w.FullPersonName(), "Ms  ");

    ClsResourceRoom room;
    room.RoomName = "Studio";
    room.RoomLvl = "2";
    room.RoomNum = "14";
    EXPECT_EQ(room.FullRoomName(), "Studio L:2, 14");
    room.RoomLvl.clear();
    EXPECT_EQ(room.FullRoomName(), "Studio, 14");
    room.RoomNum.clear();
    EXPECT_EQ(room.FullRoomName(), "Studio");
}

} // namespace
