/*
 * Readable type names are checked against types declared here at global, nested and anonymous
 * scope, so that each kind of prefix or suffix to be dropped occurs in at least one case.
 */
#include "Velnor/Base/TypeHelper.h"

#include <map>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

struct GlobalThing {};

namespace Outer::Inner {
struct Plain {};
struct Holder {
    struct Nested {};
};
template <class A, class B>
struct Pair {};
}  // namespace Outer::Inner

namespace {
struct Hidden {};

TEST(TypeHelper, SimpleNameDropsNamespacesEnclosingClassesAndTemplateArguments) {
    struct Case {
        // A reference, because std::type_info cannot be copied; the object behind a typeid lives
        // until the program ends.
        const std::type_info& type;
        std::string expected;
    };
    // In the Pair case the last "::" lies inside the template arguments, so cutting there would
    // give a piece of an argument instead of "Pair".
    const Case cases[] = {
        {typeid(GlobalThing), "GlobalThing"},
        {typeid(Outer::Inner::Plain), "Plain"},
        {typeid(Outer::Inner::Holder::Nested), "Nested"},
        {typeid(Outer::Inner::Pair<Outer::Inner::Plain, std::map<int, Outer::Inner::Plain>>), "Pair"},
        {typeid(Hidden), "Hidden"},
        {typeid(int), "int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Velnor::Base::TypeHelper::SimpleName(c.type), c.expected);
    }
}

TEST(TypeHelper, DemangleKeepsTheQualifiedName) {
    EXPECT_EQ(Velnor::Base::TypeHelper::Demangle(typeid(Outer::Inner::Holder::Nested)),
              "Outer::Inner::Holder::Nested");
}

}  // namespace
