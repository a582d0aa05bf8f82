#include <gtest/gtest.h>

#include "afxcoll.h"

TEST(CStringListTest, KeepsOrderAndPositions) {
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    POSITION c = list.AddTail("c");
    list.InsertBefore(c, "bb");
    ASSERT_EQ(list.GetCount(), 4);
    CString joined;
    for (POSITION p = list.GetHeadPosition(); p;) joined += list.GetNext(p);
    EXPECT_EQ(joined, "abbbc");
    list.RemoveAt(list.Find("bb"));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), "c");
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.GetHead(), "b");
}

TEST(CStringListTest, WalkEndsAtTheTailPositionTaken) {
    // As in the framework: GetNext on the tail leaves a null position, so an
    // entry appended after that step is not reached by the same walk.
    CStringList list;
    list.AddTail("1");
    POSITION p = list.GetHeadPosition();
    list.GetNext(p);
    EXPECT_EQ(p, nullptr);
    POSITION tail = list.GetTailPosition();
    list.AddTail("2");
    list.GetNext(tail);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(list.GetAt(tail), "2");
}

TEST(CArrayTest, GrowsAndRemoves) {
    CStringArray a;
    a.Add("x");
    a.SetAtGrow(3, "z");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[1], "");
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "z");
    a.InsertAt(0, "first");
    EXPECT_EQ(a.GetAt(0), "first");
}
