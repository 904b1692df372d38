// JSON read from content files, the data folder and the host: parsed iteratively (no recursion, however
// deep the text nests), and refused past a size or nesting limit before any tree is built.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstddef>
#include <string>

namespace vt {

struct JsonLimits {
    size_t maxBytes;
    int maxDepth;
};

// The deepest nesting of arrays and objects in text, strings skipped; stops counting past limit.
inline int jsonDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// False with a one-line reason in error (when given) for text too long, too deep or not JSON.
inline bool parseJson(rapidjson::Document& doc, const std::string& text, const JsonLimits& limits,
                      std::string* error = nullptr) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        doc.SetNull();
        return false;
    };
    if (text.size() > limits.maxBytes)
        return fail("longer than " + std::to_string(limits.maxBytes) + " bytes");
    if (jsonDepth(text, limits.maxDepth) > limits.maxDepth)
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError())
        return fail(std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                    " at offset " + std::to_string(doc.GetErrorOffset()));
    return true;
}

}  // namespace vt
