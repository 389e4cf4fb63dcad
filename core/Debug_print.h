#pragma once
// The switchable debug log: a message goes to the engine's log only while
// Pelto_Statics::is_debug_print is on. Stateless; call it through an instance or directly.
#include <string_view>

class Debug_print {
  public:
    static void debug_print(std::string_view message);
};
