/*
 * Passes characters straight to another buffer, calling a function before each write; a flush is
 * passed on without that call.
 */
#include "app/WriteHook.h"

namespace app {

WriteHook::int_type WriteHook::overflow(int_type c) {
    // End of file carries no character, so it only flushes.
    if (traits_type::eq_int_type(c, traits_type::eof())) return target_.pubsync() == 0 ? 0 : traits_type::eof();
    before_();
    return target_.sputc(traits_type::to_char_type(c));
}

std::streamsize WriteHook::xsputn(const char* text, std::streamsize count) {
    before_();
    return target_.sputn(text, count);
}

int WriteHook::sync() { return target_.pubsync(); }

}  // namespace app
