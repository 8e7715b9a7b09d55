#include "quillmark/core/Arrays.h"

#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

VbArray list(const QVariantList &values, int lbound = 0)
{
    return VbArray::FromList(values, lbound);
}

VbArray longs(const QVariantList &values)
{
    return VbArray::FromList(values, 0, VbArray::ElementType::Long);
}

int vbErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Arrays, InsertAndDeleteKeepTheListShape)
{
    Arrays a;
    VbArray abc = list({"a", "b", "c"});
    a.DeleteArrayItem(abc, 1);
    EXPECT_EQ(abc.ToList(), (QVariantList{"a", "c"}));

    VbArray one = list({"x"});
    a.DeleteArrayItem(one, 0);
    ASSERT_EQ(one.UBound(), 0);
    EXPECT_FALSE(one(0).isValid());

    VbArray ins = list({"a", "b"});
    a.InsertArrayItem(ins, 2, "c");
    EXPECT_EQ(ins.ToList(), (QVariantList{"a", "b", "c"}));
    a.InsertArrayItem(ins, 0, "z");
    EXPECT_EQ(ins.ToList(), (QVariantList{"z", "a", "b", "c"}));

    VbArray l = longs({1, 2, 3});
    a.InsertArrayItemLong(l, 0, 9);
    EXPECT_EQ(l.ToList(), (QVariantList{9, 1, 2}));
    VbArray d = longs({1, 2, 3});
    a.DeleteArrayItemLong(d, 0);
    EXPECT_EQ(d.ToList(), (QVariantList{2, 3, 0}));
}

TEST(Arrays, ShellSortLeavesEntryZeroAlone)
{
    Arrays a;
    VbArray up = list({"x", 5, 3, 9, 1});
    a.ShellSortAny(up, 4, false);
    EXPECT_EQ(up.ToList(), (QVariantList{"x", 1, 3, 5, 9}));
    VbArray down = list({"x", 5, 3, 9, 1});
    a.ShellSortAny(down, 4, true);
    EXPECT_EQ(down.ToList(), (QVariantList{"x", 9, 5, 3, 1}));

    VbArray notList = VbArray::NotArray();
    a.ShellSortAny(notList, 4, false); // returns without change
    EXPECT_FALSE(notList.IsArray());
    VbArray nothing = list({3, 1});
    a.ShellSortAny(nothing, 0, false);
    EXPECT_EQ(nothing.ToList(), (QVariantList{3, 1}));
}

TEST(Arrays, MembershipIsCaseSensitiveButFilteringIsNot)
{
    Arrays a;
    EXPECT_FALSE(a.IsItemAlreadyInArray("pen", list({"Pen"}), 0, 0));
    EXPECT_TRUE(a.IsItemAlreadyInArray("Pen", list({"Pen"}), 0, 0));
    EXPECT_TRUE(a.IsItemAlreadyInArray(7, list({"6", "7"}), 1, 0)); // number against numeric text

    VbArray pens = list({"Pen", "pen"});
    int n = 1;
    a.FilterDuplicates(pens, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pens(0).toString(), "Pen");

    VbArray abac = list({"a", "b", "a", "c"}, 1);
    int numEls = 4;
    a.FilterDuplicates(abac, numEls);
    EXPECT_EQ(numEls, 3);
    EXPECT_EQ(abac.ToList(), (QVariantList{"a", "b", "c", 0}));

    VbArray counts;
    a.FindDuplicates(list({"a", "b", "a", "c", "a"}), counts);
    EXPECT_EQ(counts.ToList(), (QVariantList{3, 1, 1}));
}

TEST(Arrays, ComparingANumberWithNonNumericTextIsATypeMismatch)
{
    Arrays a;
    EXPECT_EQ(vbErrorOf([&] { a.IsItemAlreadyInArray(5, list({"five"}), 0, 0); }), 13);
    EXPECT_EQ(vbErrorOf([&] { a.TrashNullArrayItems(list({1, ""})); }), 13);
    EXPECT_EQ(vbErrorOf([&] { VbArray().UBound(); }), 9);
    EXPECT_EQ(vbErrorOf([&] { a.BuildArrayLong({}); }), 5);
    EXPECT_EQ(vbErrorOf([&] { a.ArraySum2(VbArray::NotArray()); }), 1001);
}

TEST(Arrays, TrimmingAndReversing)
{
    Arrays a;
    VbArray tail = list({5, 0, 7, 0, 0});
    a.TrashNumericArrayLeftOvers(tail);
    EXPECT_EQ(tail.ToList(), (QVariantList{5, 0, 7}));
    VbArray zeros = list({0, 0});
    a.TrashNumericArrayLeftOvers(zeros);
    EXPECT_EQ(zeros.ToList(), (QVariantList{0, 0}));
    VbArray textTail = list({0, "abc"});
    a.TrashNumericArrayLeftOvers(textTail);
    EXPECT_EQ(textTail.UBound(), 1);

    VbArray x = list({1, 2, 0, 0}), y = list({1, 0, 0, 0});
    a.TrashArraysLeftOvers(x, y);
    EXPECT_EQ(x.ToList(), (QVariantList{1, 2}));
    EXPECT_EQ(y.ToList(), (QVariantList{1, 0}));

    VbArray abcde = list({"a", "b", "c", "d", "e"});
    a.TrimArrayItems(abcde, 2, 2);
    EXPECT_EQ(abcde.UBound(), 4);
    a.TrimArrayItems(abcde, 1, 3);
    EXPECT_EQ(abcde.ToList(), (QVariantList{"b", "c", "d"}));

    EXPECT_EQ(a.ReverseArrayItems(list({"x", "a", "b", "c"})).ToList(), (QVariantList{"c", "b", "a"}));
    EXPECT_FALSE(a.ReverseArrayItems(list({"x"})).IsArray());

    VbArray nulls = list({1, 0, QVariant::fromValue(nullptr), 2});
    const VbArray kept = a.TrashNullArrayItems(nulls);
    ASSERT_EQ(kept.UBound(), 2);
    EXPECT_EQ(kept(0).toInt(), 1);
    EXPECT_EQ(kept(2).toInt(), 2);
    const VbArray allZero = a.TrashNullArrayItems(list({0, 0, 0})); // ends
    EXPECT_EQ(allZero.UBound(), 0);
}

TEST(Arrays, BuildingAndJoiningLists)
{
    Arrays a;
    VbArray ab = list({1, 2});
    a.AddArrays(ab, list({3, 4}));
    EXPECT_EQ(ab.ToList(), (QVariantList{1, 2, 3, 4}));
    VbArray rev = list({1, 2});
    a.AddArraysRev(rev, list({3, 4}));
    EXPECT_EQ(rev.ToList(), (QVariantList{1, 2, 4, 3}));

    const VbArray sub = a.SubArray(longs({10, 20, 30, 40}), 1, 2, 5);
    EXPECT_EQ(sub.LBound(), 5);
    EXPECT_EQ(sub.UBound(), 6);
    EXPECT_EQ(sub(5).toInt(), 20);
    EXPECT_EQ(sub(6).toInt(), 30);

    EXPECT_EQ(a.InitArray(2, 4).ToList(), (QVariantList{2, 3, 4}));
    EXPECT_EQ(a.BuildArrayLong({"3", 4.0, 5}).ToList(), (QVariantList{3, 4, 5}));
    EXPECT_EQ(a.ArraySum(list({1, 2, 3})).toInt(), 6);
    EXPECT_EQ(a.ArraySum(list({"a", "b"})).toString(), "ab");

    VbArray m = VbArray::Matrix(0, 1, 0, 1);
    m(0, 0) = 1; m(0, 1) = 2; m(1, 0) = 3; m(1, 1) = 4;
    EXPECT_EQ(a.NumberOfDims(m), 2);
    EXPECT_EQ(a.ArraySum2(m).toInt(), 10);
    EXPECT_EQ(a.NumberOfDims(VbArray()), 0);

    VbArray five = list({"a", "b", "c", "d", "e", "f"});
    a.DeleteConsecutiveItems(five, 0, 2); // removes the entries that stood at 0, 2, 4
    EXPECT_EQ(five.ToList(), (QVariantList{"b", "d", "f", "f"}));
    VbArray stepZero = list({"a", "b", "c"});
    a.DeleteConsecutiveItems(stepZero, 0, 1); // must end
    EXPECT_EQ(stepZero.UBound(), 1);
}
