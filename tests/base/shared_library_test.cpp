/*
 * Checks loading a library at run time, with the C library as one that is there and an invented
 * name as one that is not.
 */
#include "base/shared_library.h"

#include <gmock/gmock.h>

#include <cstring>

#include "base/error.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(SharedLibrary, GivesAFunctionAsItsDeclaredTypeAndNamesWhatIsMissing) {
    const SharedLibrary c("libc.so.6");
    // The declared type on the left decides what the looked-up symbol is converted to.
    const decltype(&std::strlen) length = c.function("strlen");
    EXPECT_EQ(length("Đào Viên"), std::strlen("Đào Viên"));
    EXPECT_THAT([&] { c.function("no_such_function"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("libc.so.6"), HasSubstr("no_such_function"))));
    EXPECT_THAT([] { SharedLibrary("libno_such_library.so.0"); },
                ThrowsMessage<Error>(HasSubstr("libno_such_library.so.0")));
}

struct Libc {
    // Members are initialised in the order of their declaration, so the library is open before
    // anything declared after it.
    SharedLibrary library{"libc.so.6"};
    LIBRARY_FUNCTION(length, strlen);
};

struct Missing {
    SharedLibrary library{"libno_such_library.so.0"};
};

TEST(SharedLibrary, IsOpenedOnceAndAFailedOpeningIsTriedAgain) {
    EXPECT_EQ(&openedOnce<Libc>(), &openedOnce<Libc>());
    EXPECT_EQ(openedOnce<Libc>().length("Quan Vũ"), std::strlen("Quan Vũ"));
    // The second call must throw as well: a failed opening is not remembered as done.
    for (int call = 0; call < 2; ++call) EXPECT_THROW(openedOnce<Missing>(), Error);
}

}  // namespace
