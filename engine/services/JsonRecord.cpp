/*
 * Keeps the JSON library's exceptions from leaving Parse and Dump: one returns false with a
 * message, the other throws JsonError, both with the library's prefix stripped.
 */
#include "engine/services/JsonRecord.h"

namespace engine {
namespace {

// nlohmann prefixes its messages with "[json.exception.xxx.nnn] ", which says nothing to a reader.
std::string Readable(const nlohmann::json::exception& e) {
    std::string message = e.what();
    if (!message.empty() && message.front() == '[') {
        size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

}  // namespace

bool JsonRecord::Parse(std::string_view text, Json& out, std::string& error) {
    try {
        // The parser throws before the assignment happens, so `out` keeps its old value on
        // failure.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "not valid JSON: " + Readable(e);
        return false;
    }
}

std::string JsonRecord::Dump(const Json& j, int indent) {
    try {
        // A negative indent gives a single line. The library's default handling throws on invalid
        // UTF-8 instead of replacing it.
        return j.dump(indent);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(Readable(e));
    }
}

}  // namespace engine
