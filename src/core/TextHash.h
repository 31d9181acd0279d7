#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

// A hash of a text's characters for the standard containers. Exports look
// up hundreds of thousands of short codes (work codes, holder keys), and
// the seeded hash of QHash costs more there than the search itself.
struct TextHash {
    std::size_t operator()(const QString& text) const noexcept
    {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    }
};
