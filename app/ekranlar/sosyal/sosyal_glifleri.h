#pragma once
// The icon font's glyphs that only the announcement and poll cards draw.

namespace sosyal_glifleri {
inline constexpr char32_t duyuru = 0xef49;      // campaign
inline constexpr char32_t raptiye = 0xf10d;     // push_pin
inline constexpr char32_t kutuSecili = 0xe834;  // check_box
inline constexpr char32_t kutuBos = 0xe835;     // check_box_outline_blank
}  // namespace sosyal_glifleri
