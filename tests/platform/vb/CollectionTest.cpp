/*
 * Checks a collection that is read by position or by key: one-based indexes, keys that ignore
 * letter case, insertion next to another item, removal, and the error number each bad call raises.
 * The fixture tests start from the same three keyed strings, filled afresh for every test, and
 * compare the whole order through a helper that copies the items out by iteration. The last two
 * tests build their own collections, one of numbers and one of shared pointers.
 */
#include "platform/vb/Collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;

std::vector<std::string> InOrder(const vb::Collection<std::string>& collection) {
    std::vector<std::string> items;
    for (const auto& item : collection) items.push_back(item);
    return items;
}

// Three fields keyed by name, as a field list holds them.
class CollectionOfFields : public ::testing::Test {
protected:
    void SetUp() override {
        fields.Add("OrderID", "OrderID");
        fields.Add("CustomerName", "CustomerName");
        fields.Add("Total", "Total");
    }
    vb::Collection<std::string> fields;
};

TEST_F(CollectionOfFields, ItemsCountFromOneAndKeysIgnoreCase) {
    EXPECT_EQ(fields.Count(), 3);
    EXPECT_EQ(fields.Item(1), "OrderID");
    EXPECT_EQ(fields.Item(3), "Total");
    EXPECT_EQ(fields.Item("customername"), "CustomerName");
    EXPECT_EQ(fields.Item("TOTAL"), "Total");
    EXPECT_TRUE(fields.Exists("orderid"));
    // A key must match in full: "Order" is only the start of "OrderID".
    EXPECT_FALSE(fields.Exists("Order"));
    EXPECT_FALSE(fields.Exists(""));
}

TEST_F(CollectionOfFields, KeyRulesAndErrors) {
    // The lambdas delay each call until ErrorNumberOf runs it. All of them work on the same
    // fixture, so index 4 stays out of range only while the earlier failures add nothing. A bad
    // position gives SubscriptOutOfRange from Item and Remove, but InvalidProcedureCall from
    // AddBefore and AddAfter.
    const std::vector<std::pair<std::function<void()>, long>> calls = {
        {[&] { fields.Add("x", "TOTAL"); }, vb::err::KeyAlreadyAssociated},
        {[&] { fields.Add("x", "total"); }, vb::err::KeyAlreadyAssociated},
        {[&] { fields.Item("Missing"); }, vb::err::InvalidProcedureCall},
        {[&] { fields.Remove("Missing"); }, vb::err::InvalidProcedureCall},
        {[&] { fields.Item(0); }, vb::err::SubscriptOutOfRange},
        {[&] { fields.Item(4); }, vb::err::SubscriptOutOfRange},
        {[&] { fields.Remove(4); }, vb::err::SubscriptOutOfRange},
        {[&] { fields.AddBefore("x", 4L); }, vb::err::InvalidProcedureCall},
        {[&] { fields.AddAfter("x", 0L); }, vb::err::InvalidProcedureCall},
        {[&] { fields.AddBefore("x", "Missing"); }, vb::err::InvalidProcedureCall},
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(ErrorNumberOf(calls[i].first), calls[i].second) << "call " << i;
    // A failed call leaves the collection as it was.
    EXPECT_EQ(InOrder(fields), (std::vector<std::string>{"OrderID", "CustomerName", "Total"}));
}

TEST_F(CollectionOfFields, AddBeforeAndAfterByIndexOrKey) {
    fields.AddBefore("First", 1L);
    // "First" has already moved the others up, so index 4 is now "Total", the end of the list.
    fields.AddAfter("Last", 4L, "last");
    fields.AddBefore("BeforeTotal", "total");
    fields.AddAfter("AfterOrder", "ORDERID");
    EXPECT_EQ(InOrder(fields), (std::vector<std::string>{"First", "OrderID", "AfterOrder", "CustomerName",
                                                         "BeforeTotal", "Total", "Last"}));
    EXPECT_EQ(fields.Item("Last"), "Last");
}

TEST_F(CollectionOfFields, RemoveByIndexOrKeyFreesTheKey) {
    fields.Remove(1);
    fields.Remove("TOTAL");
    EXPECT_EQ(InOrder(fields), std::vector<std::string>{"CustomerName"});
    // Positions close up after a removal: "CustomerName" was item 2 and is now item 1.
    EXPECT_EQ(fields.Item(1), "CustomerName");
    fields.Add("Total again", "Total");
    EXPECT_EQ(fields.Item("total"), "Total again");
}

TEST(Collection, ItemsWithoutKeysAndWindows1252Keys) {
    vb::Collection<int> numbers;
    numbers.Add(10);
    numbers.Add(20);
    numbers.Add(30, "\xE9t\xE9");  // été
    EXPECT_EQ(numbers.Item("\xC9T\xC9"), 30);
    // Item gives a reference that can be assigned through, so the sum is 10 + 25 + 30 = 65.
    numbers.Item(2) = 25;
    int sum = 0;
    for (int n : numbers) sum += n;
    EXPECT_EQ(sum, 65);
}

TEST(Collection, HoldsSharedRecordsNotCopies) {
    struct Record {
        std::string name;
    };
    auto record = std::make_shared<Record>(Record{"a"});
    vb::Collection<std::shared_ptr<Record>> records;
    records.Add(record, "a");
    records.Item("A")->name = "changed";
    EXPECT_EQ(record->name, "changed");
}

}  // namespace
