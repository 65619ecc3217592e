// Names of tables as callers write them: one part or qualified by schema and catalog, each part
// bare or quoted, and what is not a name of parts read whole; written back so that they read
// the same.
#include <gtest/gtest.h>

#include "platform/ado/ObjectName.h"

namespace {

TEST(AdoObjectName, PartsAsWrittenAndReadBack) {
    struct Case {
        const char* written;
        const char* catalog;
        const char* schema;
        const char* name;
        const char* text;
    };
    for (const Case& c : {
             Case{"customer", "", "", "customer", "customer"},
             Case{"Order Lines", "", "", "Order Lines", "Order Lines"},
             Case{"archive.item", "", "archive", "item", "archive.item"},
             Case{"\"shop\".\"customer\"", "", "shop", "customer", "shop.customer"},
             Case{"[hr].[staff]", "", "hr", "staff", "hr.staff"},
             Case{"`my shop`.item", "", "my shop", "item", "my shop.item"},
             Case{"db.shop.customer", "db", "shop", "customer", "db.shop.customer"},
             Case{"[Order Lines]", "", "", "Order Lines", "Order Lines"},
             Case{"\"a.b\"", "", "", "a.b", "\"a.b\""},
             Case{"shop.\"x.y\"", "", "shop", "x.y", "shop.\"x.y\""},
             Case{"\"Say \"\"Hi\"\"\"", "", "", "Say \"Hi\"", "Say \"Hi\""},
             Case{"Say \"Hi\"", "", "", "Say \"Hi\"", "Say \"Hi\""},
             Case{"[a]]b]", "", "", "a]b", "a]b"},
             // Not a name of parts: one name, as written.
             Case{"a..b", "", "", "a..b", "\"a..b\""},
             Case{"\"open", "", "", "\"open", "\"\"\"open\""},
             Case{"a.b.c.d", "", "", "a.b.c.d", "\"a.b.c.d\""},
             Case{"x.\"y\"z", "", "", "x.\"y\"z", "\"x.\"\"y\"\"z\""},
         }) {
        SCOPED_TRACE(c.written);
        const ado::ObjectName name = ado::ObjectName::Parse(c.written);
        EXPECT_EQ(name.Catalog(), c.catalog);
        EXPECT_EQ(name.Schema(), c.schema);
        EXPECT_EQ(name.Name(), c.name);
        EXPECT_EQ(name.Text(), c.text);
        for (const bool quoteAll : {false, true}) {
            const ado::ObjectName again = ado::ObjectName::Parse(name.Text(quoteAll));
            EXPECT_EQ(again.Catalog() + "|" + again.Schema() + "|" + again.Name(),
                      name.Catalog() + "|" + name.Schema() + "|" + name.Name())
                << name.Text(quoteAll);
        }
    }
}

}  // namespace
