// The language's vocabulary: statement keywords, function names and whole-word matching.
#pragma once

#include <cstdint>

namespace quendix {

// Function names, token codes 10..28 (no 19).
enum FunctionCode : std::uint8_t {
  // Evaluated passes the argument to std::sin unconverted, so angles are in radians here and in
  // COS and TAN; ASIN, ACOS and ATAN return radians.
  kFunctionSin = 10,
  kFunctionCos = 11,
  kFunctionTan = 12,
  kFunctionAsin = 13,
  kFunctionAcos = 14,
  kFunctionAtan = 15,
  kFunctionHsin = 16,
  kFunctionHcos = 17,
  kFunctionHtan = 18,
  // DomainError rejects x < 0, so SQRT of 0 is 0 and a NaN argument passes through as NaN.
  kFunctionSqrt = 20,
  // LOGE is the natural logarithm and LOG the one to base 10; both need an argument above 0.
  kFunctionLoge = 21,
  kFunctionLog = 22,
  kFunctionAbs = 23,
  // Rounds down, not towards zero: -1.5 gives -2.
  kFunctionInt = 24,
  // GROUP is floor(x / 16) and SHADE what floor(x) leaves above 16 times that: 37 gives group 2
  // and shade 5, and -1 gives group -1 and shade 15.
  kFunctionGroup = 25,
  kFunctionShade = 26,
  // The distance above the next lower whole number, so -1.25 gives 0.75 and not -0.25.
  kFunctionFrac = 27,
  // Gives the sign of x as -1, 0 or 1, not a remainder; a NaN gives 0 because both comparisons in
  // Sign fail.
  kFunctionMod = 28,
};

// Statement keywords, token codes 100..206.
enum KeywordCode : std::uint8_t {
  // Statement codes start well above the function codes, so one byte tells the two vocabularies
  // apart.
  kKeywordIf = 100,
  kKeywordAnd = 101,
  kKeywordOr = 102,
  kKeywordElse = 103,
  kKeywordLet = 104,
  kKeywordFor = 105,
  kKeywordStep = 106,
  kKeywordCall = 107,
  kKeywordLabel = 108,
  kKeywordEnd = 109,
  kKeywordWhile = 110,
  // The codes have gaps, so a code is no index into the table: SHIFT is entry 11 but has code 120.
  kKeywordShift = 120,
  kKeywordRotate = 121,
  kKeywordPosition = 122,
  kKeywordDirection = 123,
  kKeywordPolar = 124,
  kKeywordAlign = 125,
  kKeywordPost = 126,
  kKeywordDraw = 130,
  kKeywordTo = 131,
  kKeywordRadial = 132,
  kKeywordQuality = 134,
  kKeywordDistance = 135,
  kKeywordPlot = 136,
  kKeywordCompass = 137,
  kKeywordDisplace = 138,
  kKeywordPolygon = 140,
  kKeywordPixel = 142,
  kKeywordDisk = 144,
  kKeywordCylinder = 145,
  kKeywordSphere = 146,
  kKeywordSize = 147,
  kKeywordConvert = 148,
  kKeywordZbuffer = 149,
  kKeywordColor = 150,
  kKeywordLuster = 151,
  kKeywordText = 152,
  kKeywordPrint = 153,
  kKeywordMark = 154,
  kKeywordAt = 155,
  kKeywordFloat = 156,
  kKeywordSet = 157,
  kKeywordRandomize = 158,
  kKeywordChar = 159,
  kKeywordCompile = 160,
  kKeywordNormal = 161,
  kKeywordWire = 162,
  kKeywordDiagnose = 163,
  kKeywordGapfill = 164,
  kKeywordFast = 166,
  kKeywordScreen = 167,
  kKeywordMode = 168,
  kKeywordLight = 170,
  kKeywordIntensity = 171,
  kKeywordAmbience = 172,
  kKeywordSpecular = 173,
  kKeywordCamera = 180,
  kKeywordFocus = 181,
  kKeywordAspect = 182,
  kKeywordLoad = 190,
  kKeywordOverlay = 191,
  kKeywordFrame = 192,
  kKeywordSave = 193,
  kKeywordDelta = 194,
  kKeywordDelete = 195,
  kKeywordMouse = 196,
  kKeywordChange = 197,
  kKeywordFilter = 198,
  kKeywordMove = 199,
  kKeywordLoadchart = 200,
  kKeywordSavechart = 201,
  kKeywordColorchart = 202,
  kKeywordChart = 203,
  kKeywordRead = 205,
  // The static_assert in keywords.cpp names this as the last code, so a keyword added after it
  // must be named there instead.
  kKeywordWrite = 206,
};

// One spelling and its token code. The lookups return 0 for a word they do not find, so no entry
// may use code 0.
struct VocabularyEntry {
  // MatchKeyword raises only the script's word to capitals, so a lower-case letter here would
  // never match.
  const char* word;  // upper case
  std::uint8_t code;
};

// Must equal the number of entries: one too many does not compile, and a missing one leaves a last
// entry with code 0, which the order check in keywords.cpp rejects.
constexpr int kStatementKeywordCount = 75;
constexpr int kFunctionNameCount = 18;
// Searched from the front, but no word hides a longer one: CHAR does not match the text CHART,
// because the T that follows is still a word character.
inline constexpr VocabularyEntry kStatementKeywords[kStatementKeywordCount] = {
    {"IF", kKeywordIf},           {"AND", kKeywordAnd},
    {"OR", kKeywordOr},           {"ELSE", kKeywordElse},
    {"LET", kKeywordLet},         {"FOR", kKeywordFor},
    {"STEP", kKeywordStep},       {"CALL", kKeywordCall},
    {"LABEL", kKeywordLabel},     {"END", kKeywordEnd},
    {"WHILE", kKeywordWhile},     {"SHIFT", kKeywordShift},
    {"ROTATE", kKeywordRotate},   {"POSITION", kKeywordPosition},
    {"DIRECTION", kKeywordDirection}, {"POLAR", kKeywordPolar},
    {"ALIGN", kKeywordAlign},     {"POST", kKeywordPost},
    {"DRAW", kKeywordDraw},       {"TO", kKeywordTo},
    {"RADIAL", kKeywordRadial},   {"QUALITY", kKeywordQuality},
    {"DISTANCE", kKeywordDistance}, {"PLOT", kKeywordPlot},
    {"COMPASS", kKeywordCompass}, {"DISPLACE", kKeywordDisplace},
    {"POLYGON", kKeywordPolygon}, {"PIXEL", kKeywordPixel},
    {"DISK", kKeywordDisk},       {"CYLINDER", kKeywordCylinder},
    {"SPHERE", kKeywordSphere},   {"SIZE", kKeywordSize},
    {"CONVERT", kKeywordConvert}, {"ZBUFFER", kKeywordZbuffer},
    {"COLOR", kKeywordColor},     {"LUSTER", kKeywordLuster},
    {"TEXT", kKeywordText},       {"PRINT", kKeywordPrint},
    {"MARK", kKeywordMark},       {"AT", kKeywordAt},
    {"FLOAT", kKeywordFloat},     {"SET", kKeywordSet},
    {"RANDOMIZE", kKeywordRandomize}, {"CHAR", kKeywordChar},
    {"COMPILE", kKeywordCompile}, {"NORMAL", kKeywordNormal},
    {"WIRE", kKeywordWire},       {"DIAGNOSE", kKeywordDiagnose},
    {"GAPFILL", kKeywordGapfill}, {"FAST", kKeywordFast},
    {"SCREEN", kKeywordScreen},   {"MODE", kKeywordMode},
    {"LIGHT", kKeywordLight},     {"INTENSITY", kKeywordIntensity},
    {"AMBIENCE", kKeywordAmbience}, {"SPECULAR", kKeywordSpecular},
    {"CAMERA", kKeywordCamera},   {"FOCUS", kKeywordFocus},
    {"ASPECT", kKeywordAspect},   {"LOAD", kKeywordLoad},
    {"OVERLAY", kKeywordOverlay}, {"FRAME", kKeywordFrame},
    {"SAVE", kKeywordSave},       {"DELTA", kKeywordDelta},
    {"DELETE", kKeywordDelete},   {"MOUSE", kKeywordMouse},
    {"CHANGE", kKeywordChange},   {"FILTER", kKeywordFilter},
    {"MOVE", kKeywordMove},       {"LOADCHART", kKeywordLoadchart},
    {"SAVECHART", kKeywordSavechart}, {"COLORCHART", kKeywordColorchart},
    {"CHART", kKeywordChart},     {"READ", kKeywordRead},
    {"WRITE", kKeywordWrite},
};

// Kept in rising code order, which is checked at compile time; entries 0 to 8 hold codes 10 to 18
// and entries 9 to 17 hold codes 20 to 28.
inline constexpr VocabularyEntry kFunctionNames[kFunctionNameCount] = {
    {"SIN", kFunctionSin},     {"COS", kFunctionCos},     {"TAN", kFunctionTan},
    {"ASIN", kFunctionAsin},   {"ACOS", kFunctionAcos},   {"ATAN", kFunctionAtan},
    {"HSIN", kFunctionHsin},   {"HCOS", kFunctionHcos},   {"HTAN", kFunctionHtan},
    {"SQRT", kFunctionSqrt},   {"LOGE", kFunctionLoge},   {"LOG", kFunctionLog},
    {"ABS", kFunctionAbs},     {"INT", kFunctionInt},     {"GROUP", kFunctionGroup},
    {"SHADE", kFunctionShade}, {"FRAC", kFunctionFrac},   {"MOD", kFunctionMod},
};

// True when word starts with keyword (its lower-case letters compared as upper case) and
// the word ends right there: the next character is no letter or digit.
bool MatchKeyword(const char* word, const char* keyword);
// The statement keyword code (100..206) of the word, or 0.
int FindStatementKeyword(const char* word);
// The function code (10..28) of the word, or 0.
int FindFunctionName(const char* word);

// Plain ASCII character classes, which the language uses throughout.
constexpr bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }
// The terminating zero is no word character, so loops that run while this holds stop at the end of
// the text. An underscore ends a word too.
constexpr bool IsWordCharacter(int c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// Characters other than a to z come back unchanged, including those above 127.
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace quendix
