/*
 * Looks up cultures in a fixed table and maps the case of UTF-8 text. Get(), Exists() and
 * set_current_culture() go through Find(), and the current culture is a pointer into the table,
 * which is built on first use and not changed afterwards, so references to its entries stay valid.
 * ToUpper() and ToLower() run MapText(), which decodes a code point, maps it and encodes it again;
 * neither they nor IndexOf() use the culture's own data.
 */
#include "engine/app/culture_info.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// "\u00a0" (no-break space) and "\u202f" (narrow no-break space) as UTF-8.
constexpr const char* kNbsp = "\xC2\xA0";
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";
constexpr const char* kInfinity = "\xE2\x88\x9E";

NumberFormatInfo Numbers(const char* decimal, const char* group) {
  NumberFormatInfo n;
  n.number_decimal_separator = decimal;
  n.number_group_separator = group;
  n.positive_infinity_symbol = kInfinity;
  n.negative_infinity_symbol = std::string("-") + kInfinity;
  return n;
}

DateTimeFormatInfo Dates(const char* date, const char* time, const char* am = "AM", const char* pm = "PM") {
  return DateTimeFormatInfo{date, time, am, pm};
}

// The game's eleven languages, each under its neutral and its usual regional name. Values follow
// the common CLDR data for these cultures.
const std::vector<CultureInfo>& CultureTable() {
  static const std::vector<CultureInfo> table = [] {
    std::vector<CultureInfo> t;
    // The invariant culture must stay first: Get(), Current() and invariant_culture() take front()
    // for it.
    t.emplace_back("", NumberFormatInfo{}, DateTimeFormatInfo{});
    auto add = [&t](std::initializer_list<const char*> names, const NumberFormatInfo& n, const DateTimeFormatInfo& d) {
      // Each name gets its own entry with a copy of the formats, so name() returns the alias that
      // was matched, in the table's spelling.
      for (const char* name : names) t.emplace_back(name, n, d);
    };
    add({"en", "en-US"}, Numbers(".", ","), Dates("M/d/yyyy", "h:mm:ss tt"));
    add({"pt-BR", "pt"}, Numbers(",", "."), Dates("dd/MM/yyyy", "HH:mm:ss"));
    add({"es", "es-ES"}, Numbers(",", "."), Dates("d/M/yyyy", "H:mm:ss"));
    add({"ru", "ru-RU"}, Numbers(",", kNbsp), Dates("dd.MM.yyyy", "H:mm:ss"));
    add({"ja", "ja-JP"}, Numbers(".", ","), Dates("yyyy/MM/dd", "H:mm:ss"));
    add({"zh-Hans", "zh-CN"}, Numbers(".", ","), Dates("yyyy/M/d", "H:mm:ss"));
    add({"zh-Hant", "zh-TW"}, Numbers(".", ","), Dates("yyyy/M/d", "tt hh:mm:ss", "\xE4\xB8\x8A\xE5\x8D\x88", "\xE4\xB8\x8B\xE5\x8D\x88"));
    add({"de", "de-DE"}, Numbers(",", "."), Dates("dd.MM.yyyy", "HH:mm:ss"));
    add({"fr", "fr-FR"}, Numbers(",", kNarrowNbsp), Dates("dd/MM/yyyy", "HH:mm:ss"));
    add({"it", "it-IT"}, Numbers(",", "."), Dates("dd/MM/yyyy", "HH:mm:ss"));
    add({"ko", "ko-KR"}, Numbers(".", ","), Dates("yyyy. M. d.", "tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"));
    return t;
  }();
  return table;
}

// Folding turns one byte into one, so names of different length cannot match: PT_br equals pt-BR.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '_' ? '-' : a[i];
    char y = b[i] == '_' ? '-' : b[i];
    // The casts matter: tolower() is undefined for negative values other than EOF, which a signed
    // char gives for bytes from 0x80.
    if (std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y))) return false;
  }
  return true;
}

// Compares whole names, with no fallback to a parent: en-GB does not find en, so Get() gives the
// invariant culture.
const CultureInfo* Find(std::string_view name) {
  for (const CultureInfo& c : CultureTable())
    if (SameName(c.name(), name)) return &c;
  return nullptr;
}

// Returned by reference so that set_current_culture() can assign it. It is never null, since it
// starts at the table's front and Get() returns an entry.
const CultureInfo*& Current() {
  static const CultureInfo* current = &CultureTable().front();
  return current;
}

// Decodes one code point; malformed bytes come back as themselves (passed through unchanged).
bool Decode(std::string_view s, size_t& i, uint32_t& cp, size_t& len) {
  auto b = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b < 0x80) { cp = b; return true; }
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // A stray continuation byte or invalid lead has extra = -1, and a sequence cut off by the end
  // fails here too, before a read past it.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. C3 A9
  // starts with 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
  cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  len = static_cast<size_t>(extra) + 1;
  return true;
}

void Encode(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Ranges where upper and lower case alternate (even = upper, odd = lower).
bool InPairedRange(uint32_t cp) {
  // 0x130 and 0x131 are left out because Lower() and Upper() map them to plain i and I.
  return (cp >= 0x0100 && cp <= 0x012F) || (cp >= 0x0132 && cp <= 0x0137) || (cp >= 0x014A && cp <= 0x0177) ||
         (cp >= 0x0460 && cp <= 0x0481) || (cp >= 0x048A && cp <= 0x04BF) || (cp >= 0x04D0 && cp <= 0x04FF) ||
         (cp >= 0x1E00 && cp <= 0x1E95) || (cp >= 0x1EA0 && cp <= 0x1EFF);
}
// Ranges where odd = upper, even = lower.
bool InOddPairedRange(uint32_t cp) {
  return (cp >= 0x0139 && cp <= 0x0148) || (cp >= 0x0179 && cp <= 0x017E) || (cp >= 0x04C1 && cp <= 0x04CE);
}

// One code point gives one code point, so the German sharp s (0xDF) stays as it is.
uint32_t Upper(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp < 0x80) return cp;
  // 0xF7 is the division sign, which sits among the letters and has no case.
  if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 32;
  if (cp == 0xFF) return 0x178;
  if (cp == 0xB5) return 0x39C;
  if (InPairedRange(cp)) return (cp % 2 == 1) ? cp - 1 : cp;
  if (InOddPairedRange(cp)) return (cp % 2 == 0) ? cp - 1 : cp;
  if (cp == 0x131) return 'I';
  if (cp == 0x17F) return 'S';
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 32;
  // Final sigma needs its own line, since 0x3C2 - 32 is unassigned. Lower() turns the result into
  // 0x3C3, so a round trip does not restore it.
  if (cp == 0x3C2) return 0x3A3;
  if (cp >= 0x3AC && cp <= 0x3AF) return cp == 0x3AC ? 0x386 : cp - 37;
  if (cp == 0x3CC) return 0x38C;
  if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  if (cp >= 0xFF41 && cp <= 0xFF5A) return cp - 32;
  return cp;
}

uint32_t Lower(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp < 0x80) return cp;
  if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 32;
  if (cp == 0x178) return 0xFF;
  if (cp == 0x130) return 'i';
  if (InPairedRange(cp)) return (cp % 2 == 0) ? cp + 1 : cp;
  if (InOddPairedRange(cp)) return (cp % 2 == 1) ? cp + 1 : cp;
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
  if (cp == 0x386) return 0x3AC;
  if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
  if (cp == 0x38C) return 0x3CC;
  if (cp == 0x38E || cp == 0x38F) return cp + 63;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 32;
  return cp;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t len = 1;
    if (Decode(text, i, cp, len)) {
      Encode(map(cp), out);
    } else {
      // Only one byte is skipped, so decoding can pick up again at the very next one.
      out += text[i];
      len = 1;
    }
    i += len;
  }
  return out;
}

}  // namespace

const CultureInfo& CultureInfo::Get(std::string_view name) {
  const CultureInfo* c = Find(name);
  return c ? *c : CultureTable().front();
}

const CultureInfo& CultureInfo::invariant_culture() { return CultureTable().front(); }
const CultureInfo& CultureInfo::current_culture() { return *Current(); }
// An unknown name switches to the invariant culture instead of keeping the present one.
void CultureInfo::set_current_culture(std::string_view name) { Current() = &Get(name); }
bool CultureInfo::Exists(std::string_view name) { return Find(name) != nullptr; }

std::string CultureInfo::ToUpper(std::string_view text) const { return MapText(text, Upper); }
std::string CultureInfo::ToLower(std::string_view text) const { return MapText(text, Lower); }

// Compares bytes exactly, case included. The result counts bytes, so a letter after one two-byte
// character is found at 2.
int CultureInfo::IndexOf(std::string_view source, std::string_view value) const {
  if (value.empty()) return 0;
  size_t at = source.find(value);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace engine
