/*
 * Checks the sexagenary name tables by index, from 0 to 59, in two independent ways. The first
 * test rebuilds each joined name from the separate stem and branch tables. The second compares the
 * joined names and their romanizations with a handwritten list in cycle order, then tries the
 * indexes just outside the range.
 */
#include "lunar/SexagenaryNames.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tulma {
namespace {

// The tables stand on their own, without the engine that indexes them.
TEST(SexagenaryNames, GanjiNamesJoinStemAndBranch) {
    // Stems repeat every 10 and branches every 12, so the pairs first recur after 60: k = 59 takes
    // stem 9 and branch 11.
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ(std::wstring(GanjiNames[k]),
                  std::wstring(StemNames[k % 10]) + BranchNames[k % 12])
            << k;
    // Fixed ends catch tables reordered consistently with each other, which the loop alone would
    // accept.
    EXPECT_STREQ(GanjiNames[0], L"甲子");
    EXPECT_STREQ(GanjiNames[59], L"癸亥");
}

// The sixty names in the Revised Romanization, written out by hand from its
// rules (a final consonant before a vowel moves over: 갑오 Gabo, 을유 Euryu).
TEST(SexagenaryNames, RevisedRomanizationOfAllSixty) {
    const struct {
        const wchar_t* hanja;
        const wchar_t* romanized;
    } names[] = {
        {L"甲子", L"Gapja"},    {L"乙丑", L"Eulchuk"},   {L"丙寅", L"Byeongin"},
        {L"丁卯", L"Jeongmyo"}, {L"戊辰", L"Mujin"},     {L"己巳", L"Gisa"},
        {L"庚午", L"Gyeongo"},  {L"辛未", L"Sinmi"},     {L"壬申", L"Imsin"},
        {L"癸酉", L"Gyeyu"},    {L"甲戌", L"Gapsul"},    {L"乙亥", L"Eulhae"},
        {L"丙子", L"Byeongja"}, {L"丁丑", L"Jeongchuk"}, {L"戊寅", L"Muin"},
        {L"己卯", L"Gimyo"},    {L"庚辰", L"Gyeongjin"}, {L"辛巳", L"Sinsa"},
        {L"壬午", L"Imo"},      {L"癸未", L"Gyemi"},     {L"甲申", L"Gapsin"},
        {L"乙酉", L"Euryu"},    {L"丙戌", L"Byeongsul"}, {L"丁亥", L"Jeonghae"},
        {L"戊子", L"Muja"},     {L"己丑", L"Gichuk"},    {L"庚寅", L"Gyeongin"},
        {L"辛卯", L"Sinmyo"},   {L"壬辰", L"Imjin"},     {L"癸巳", L"Gyesa"},
        {L"甲午", L"Gabo"},     {L"乙未", L"Eulmi"},     {L"丙申", L"Byeongsin"},
        {L"丁酉", L"Jeongyu"},  {L"戊戌", L"Musul"},     {L"己亥", L"Gihae"},
        {L"庚子", L"Gyeongja"}, {L"辛丑", L"Sinchuk"},   {L"壬寅", L"Imin"},
        {L"癸卯", L"Gyemyo"},   {L"甲辰", L"Gapjin"},    {L"乙巳", L"Eulsa"},
        {L"丙午", L"Byeongo"},  {L"丁未", L"Jeongmi"},   {L"戊申", L"Musin"},
        {L"己酉", L"Giyu"},     {L"庚戌", L"Gyeongsul"}, {L"辛亥", L"Sinhae"},
        {L"壬子", L"Imja"},     {L"癸丑", L"Gyechuk"},   {L"甲寅", L"Gabin"},
        {L"乙卯", L"Eulmyo"},   {L"丙辰", L"Byeongjin"}, {L"丁巳", L"Jeongsa"},
        {L"戊午", L"Muo"},      {L"己未", L"Gimi"},      {L"庚申", L"Gyeongsin"},
        {L"辛酉", L"Sinyu"},    {L"壬戌", L"Imsul"},     {L"癸亥", L"Gyehae"},
    };
    // The array takes its length from its rows, so a dropped row stops the build instead of
    // letting the loop read past the end.
    static_assert(std::size(names) == 60);
    for (int i = 0; i < 60; ++i) {
        const auto& n = names[static_cast<std::size_t>(i)];
        // Matching the hanja ties each row to its index, so a misplaced row shows up here too.
        EXPECT_STREQ(GanjiNames[static_cast<std::size_t>(i)], n.hanja) << i;
        EXPECT_EQ(SexagenaryRomanization(i), n.romanized) << i;
    }
    // An index outside 0 to 59 gives empty text and does not wrap: 60 is not Gapja again.
    EXPECT_EQ(SexagenaryRomanization(-1), L"");
    EXPECT_EQ(SexagenaryRomanization(60), L"");
}

} // namespace
} // namespace tulma
