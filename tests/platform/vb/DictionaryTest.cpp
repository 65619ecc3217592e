/*
 * Checks a dictionary whose keys are case-sensitive and listed in the order they were added, along
 * with its error numbers and its copies. Keys and Items are compared as whole vectors, so a change
 * of order fails as well as a wrong value.
 */
#include "platform/vb/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/VbErrors.h"

namespace {

using qvtest::ErrorNumberOf;
using Names = vb::Dictionary<std::string, long>;
using Keys = std::vector<std::string>;

TEST(Dictionary, KeysAreExactAndKeepTheirOrder) {
    Names names;
    names.Add("Zeta", 1);
    names.Add("alpha", 2);
    names.Add("Alpha", 3);  // another key: no case folding
    EXPECT_EQ(names.Count(), 3);
    EXPECT_TRUE(names.Exists("Alpha"));
    EXPECT_FALSE(names.Exists("ALPHA"));
    EXPECT_EQ(names.Keys(), (Keys{"Zeta", "alpha", "Alpha"}));
    EXPECT_EQ(names.Items(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(names.Item("alpha"), 2);
}

TEST(Dictionary, ErrorsAsTheScriptingRuntimeRaisesThem) {
    Names names;
    names.Add("a", 1);
    EXPECT_EQ(ErrorNumberOf([&] { names.Add("a", 2); }), vb::err::KeyAlreadyAssociated);
    EXPECT_EQ(ErrorNumberOf([&] { names.Remove("b"); }), vb::err::ElementNotFound);
    // The const reference matters: reading a missing key through it raises an error, whereas Item
    // on the non-const dictionary would add the key.
    const Names& readOnly = names;
    EXPECT_EQ(ErrorNumberOf([&] { readOnly.Item("b"); }), vb::err::ElementNotFound);
    EXPECT_EQ(names.Item("a"), 1);
    EXPECT_EQ(vb::ErrorText(vb::err::ElementNotFound), "Element not found");
}

TEST(Dictionary, ReadingAMissingKeyAddsIt) {
    Names names;
    // The missing key is added with the value 0 first, so adding 5 leaves 5.
    names.Item("new") += 5;
    EXPECT_TRUE(names.Exists("new"));
    EXPECT_EQ(names.Item("new"), 5);
}

TEST(Dictionary, RemoveKeepsTheOrderOfTheRest) {
    Names names;
    for (const char* key : {"a", "b", "c", "d"}) names.Add(key, 0);
    names.Remove("b");
    names.Remove("d");
    // A key that was removed and added again goes to the end and does not return to its old place.
    names.Add("b", 9);
    EXPECT_EQ(names.Keys(), (Keys{"a", "c", "b"}));
    names.RemoveAll();
    EXPECT_EQ(names.Count(), 0);
    EXPECT_FALSE(names.Exists("a"));
}

TEST(Dictionary, CopiesAreIndependent) {
    Names original;
    original.Add("a", 1);
    Names copy = original;
    copy.Remove("a");
    copy.Add("b", 2);
    EXPECT_EQ(original.Keys(), Keys{"a"});
    EXPECT_EQ(original.Item("a"), 1);
    EXPECT_EQ(copy.Keys(), Keys{"b"});
    Names assigned;
    // Assignment must copy as deeply as construction does, so the 7 written below stays out of the
    // original.
    assigned = original;
    assigned.Item("a") = 7;
    EXPECT_EQ(original.Item("a"), 1);
    Names moved = std::move(assigned);
    EXPECT_EQ(moved.Item("a"), 7);
}

}  // namespace
