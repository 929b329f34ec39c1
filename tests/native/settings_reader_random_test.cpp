// Random registry data for every setting: loading never fails and keeps
// either the setting's current value or the value the data spells, and the
// program sees that value within the setting's range.
#include "support/MemoryHive.h"
#include "settings/RegistryReader.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <iostream>
#include <random>

namespace tulma {
namespace {

// A window with fixed answers that ignores being placed, so that the random data in the settings
// is all that varies between rounds.
struct StillWindow : WindowPort {
    WindowPlacement GetPlacement() override { return {}; }
    void SetPlacement(const WindowPlacement&) override {}
    bool IsVisible() override { return false; }
    ScreenRect Bounds() override { return {0, 0, 150, 200}; }
    int ScreenWidth() override { return 800; }
    int ScreenHeight() override { return 600; }
    int PixelsPerInch() override { return 96; }
    std::vector<ScreenRect> WorkAreas() override { return {{0, 0, 800, 600}}; }
};

// Reference reading, worked out independently of the reader: the narrow text
// of the data and a 64-bit little-endian number.
std::optional<std::string> NarrowText(const RegValue& v) {
    // Binary data counts as text here, because switches try it as text before they read it as a
    // number.
    if (v.type != regtype::Sz && v.type != regtype::ExpandSz && v.type != regtype::Binary)
        return std::nullopt;
    std::string s;
    // Two bytes make one character; the last byte of an odd length is left out.
    for (size_t i = 0; i + 1 < v.data.size(); i += 2) {
        unsigned c = v.data[i] | (v.data[i + 1] << 8);
        if (c == 0) break;
        // A character beyond ASCII becomes "?", which occurs in no switch word and no number, so
        // such a text cannot match by accident.
        s.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return s;
}

// Gives nullopt where an integer setting has to keep its current value.
std::optional<std::int32_t> ExpectedInteger(const RegValue& v) {
    // A Dword needs exactly 4 bytes, while Qword and Binary may have 0 to 8. Binary is taken as
    // bytes even if it spells a digit: the text "1" begins with byte 0x31 and reads as 49.
    if ((v.type == regtype::Dword && v.data.size() == 4) ||
        ((v.type == regtype::Qword || v.type == regtype::Binary) && v.data.size() <= 8)) {
        // Shorter data is filled up with zero bytes, so no bytes at all read as 0.
        std::uint8_t buf[8] = {};
        // An empty vector may have a null data pointer, which memcpy must not be given even for a
        // length of 0.
        if (!v.data.empty()) std::memcpy(buf, v.data.data(), v.data.size());
        std::uint32_t low = 0;
        std::memcpy(&low, buf, 4); // the test machine is little-endian
        // Only the low 32 bits are kept, as a signed number: 0xFFFFFFFF becomes -1.
        return static_cast<std::int32_t>(low);
    }
    if (v.type == regtype::Sz || v.type == regtype::ExpandSz) {
        const std::string s = *NarrowText(v);
        // A space is refused as well, so " 1" is no number although stoll would skip the space.
        if (s.empty() || s.find_first_not_of("+-0123456789") != std::string::npos)
            return std::nullopt;
        // A sign may stand only at the very front; the last one found must therefore be at
        // position 0.
        if (s.find_last_of("+-") != std::string::npos && s.find_last_of("+-") != 0)
            return std::nullopt;
        // stoll throws on a sign without digits.
        if (s.size() == 1 && (s[0] == '+' || s[0] == '-')) return std::nullopt;
        // The longest number in range, -2147483648, has 11 characters. The limit also keeps stoll
        // from throwing on a number too large for it.
        if (s.size() > 12) return std::nullopt;
        const long long n = std::stoll(s);
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

// Half of the values are texts under a random type, the other half random bytes, so both
// well-formed data and data that does not suit its type come up.
RegValue RandomValue(std::mt19937& rng) {
    static const std::uint32_t types[] = {
        regtype::None,           regtype::Sz,   regtype::ExpandSz, regtype::Binary, regtype::Dword,
        regtype::DwordBigEndian, regtype::Link, regtype::MultiSz,  regtype::Qword,  12345};
    static const wchar_t* texts[] = {
        L"TRUE", L"yes", L"y",  L"No", L"n",   L"false",      L"0",           L"1",      L"-7",
        L"255",  L"",    L"+3", L"-",  L"12a", L"2147483648", L"-2147483648", L"\u00C9", L" 1"};
    RegValue v;
    v.type = types[rng() % std::size(types)];
    if (rng() % 2) {
        v = RegString(texts[rng() % std::size(texts)]);
        // RegString sets a text type; drawing again puts the same bytes under the other types too.
        v.type = types[rng() % std::size(types)];
        if (rng() % 4 == 0 && !v.data.empty()) v.data.pop_back(); // odd length
    } else {
        // 0 to 12 bytes, which covers the exact 4 of a Dword and lengths on both sides of the
        // limit of 8.
        v.data.resize(rng() % 13);
        for (auto& b : v.data)
            b = static_cast<std::uint8_t>(rng());
    }
    return v;
}

TEST(SettingsReaderRandom, GivesTheCurrentOrTheParsedValue) {
    const unsigned seed = 20261215;
    std::cout << "seed " << seed << "\n";
    // The standard fixes this generator's sequence, and the draws use plain remainders instead of
    // library distributions, which may differ between libraries. The printed seed therefore
    // repeats a failing run.
    std::mt19937 rng(seed);
    const auto defaults = SettingsStore::Defaults();
    for (int round = 0; round < 3000; ++round) {
        MemoryHive hive;
        StillWindow window;
        std::vector<std::wstring> messages;
        SettingsStore store{hive, window, [&](const std::wstring& m) { messages.push_back(m); }};
        // Filled in the order of the defaults, so index i means the same setting in stored,
        // defaults and StoredValues below.
        std::vector<RegValue> stored;
        for (const auto& d : defaults) {
            stored.push_back(RandomValue(rng));
            hive.Put(kSettingsKey, d.name, stored.back());
        }
        ASSERT_TRUE(store.RestoreSettings().completed);
        // Data that cannot be read is no registry error: the load completes and reports no
        // message.
        ASSERT_TRUE(messages.empty());
        for (size_t i = 0; i < defaults.size(); ++i) {
            const SettingValue got = store.StoredValues()[i].value;
            const SettingValue& def = defaults[i].value;
            ASSERT_EQ(got.kind(), def.kind());
            const RegValue& v = stored[i];
            // The default stands unless one of the readings below succeeds.
            SettingValue expected = def;
            if (def.IsInt()) {
                if (auto n = ExpectedInteger(v)) expected = SettingValue::Int(*n);
            } else {
                // Types without text are read by their integer alone.
                std::string text = NarrowText(v).value_or("");
                for (auto& c : text)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // Words come first, then numbers. Outside the text types any non-zero byte means
                // on: a Qword of 2^32 is true though its low 32 bits are 0, and binary data
                // spelling "0" is true because its byte is 0x30, while the same text as Sz is
                // false.
                if (text == "TRUE" || text == "YES" || text == "Y")
                    expected = SettingValue::Bool(true);
                else if (text == "FALSE" || text == "NO" || text == "N")
                    expected = SettingValue::Bool(false);
                else if (v.type != regtype::Sz && v.type != regtype::ExpandSz && ExpectedInteger(v))
                    expected = SettingValue::Bool(
                        std::any_of(v.data.begin(), v.data.end(), [](auto b) { return b != 0; }));
                else if (auto n = ExpectedInteger(v))
                    expected = SettingValue::Bool(*n != 0);
            }
            ASSERT_EQ(got, expected) << "seed " << seed << " round " << round << " setting " << i
                                     << " type " << v.type << " size " << v.data.size();
            // What the program sees lies in the setting's range.
            SettingValue seen = expected;
            if (defaults[i].name == L"Trans")
                seen = SettingValue::Int(std::clamp(expected.AsInt(), 10, 255));
            else if (defaults[i].name == L"focusHotkey")
                seen = SettingValue::Int(std::clamp(expected.AsInt(), 0, 0x7FF));
            else if (defaults[i].name == L"isShadow")
                seen = SettingValue::Int(expected.AsInt() != 0 ? 1 : 0);
            else if (defaults[i].name.starts_with(L"col"))
                seen = SettingValue::Int(expected.AsInt() & 0xFFFFFF);
            ASSERT_EQ(StoredField(kSettingFields[i], store.Current()), seen)
                << "seed " << seed << " round " << round << " setting " << i;
        }
    }
}

} // namespace
} // namespace tulma
