// Driver scripts come from the command line: any bytes must parse or fail with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Script script = engine::Script::parse(text, "fuzz");
        for (const auto& command : script.commands())
            if (command.line < 1) __builtin_trap();
    } catch (const engine::ScriptError&) {
    }
    return 0;
}
