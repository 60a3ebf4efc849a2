#pragma once

#include <string>

// A library opened when it is first needed rather than when the program starts, so that a start does not wait for
// the loader to bind it and every library it brings. It stays loaded until the process ends.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string file);  // fails when the library cannot be opened
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function of that name, as the type that it is declared with: `decltype(&Mix_OpenAudio) openAudio =
    // library.function("Mix_OpenAudio");`. Fails when the library has none of that name.
    class Function {
    public:
        template <class F>
        operator F*() const {
            return reinterpret_cast<F*>(address_);
        }

    private:
        friend SharedLibrary;
        explicit Function(void* address) : address_(address) {}
        void* address_;
    };
    Function function(const char* name) const;

private:
    std::string file_;
    void* handle_;
};

// A member of a struct of one library's functions, beside its `SharedLibrary library`: the function `name`, typed as
// its declaration types it. `LIBRARY_FUNCTION(openAudio, Mix_OpenAudio);`
#define LIBRARY_FUNCTION(member, name) decltype(&name) member = library.function(#name)

// The process's one `Functions`, a struct of a library and its functions, opened at the first call. An opening that
// fails throws, and the next call tries again.
template <class Functions>
const Functions& openedOnce() {
    static const Functions functions;
    return functions;
}
