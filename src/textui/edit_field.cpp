// The input field: one key per pass, filtered and converted by the edit kind, drawn in place.
#include "textui/edit_field.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "textui/keyboard.h"
#include "textui/text_screen.h"
#include "textui/textui_state.h"

namespace quendix {

EditFieldState& TheEditFieldState() { return TheTextUiState().editField; }

namespace {

struct Substitution {
  std::uint8_t typed, symbol;
};
// In the kinds that substitute, these twelve characters cannot be entered as themselves, because
// the typed one is replaced before it reaches the buffer.
constexpr std::array<Substitution, 12> kSymbols = {{{'!', 174},
                                                    {'%', 239},
                                                    {'&', 254},
                                                    {'\'', 248},
                                                    {';', 227},
                                                    {'@', 175},
                                                    {'\\', 30},
                                                    {'`', 251},
                                                    {'{', 17},
                                                    {'|', 31},
                                                    {'}', 16},
                                                    {'~', 253}}};

// Plain ASCII ranges, independent of the locale: accented letters above 127 do not count as
// letters, and Upper leaves them alone.
bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
std::uint8_t Upper(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c; }

// One field being edited: the buffer, its width and the global cursor.
struct Field {
  char* text;
  int width;
  int kind;
  std::int16_t& savedFlag;
  EditFieldState& state;
};

std::uint8_t At(const Field& f, int i) { return static_cast<std::uint8_t>(f.text[i]); }

bool BlanksFrom(const Field& f, int from) {
  for (int i = from; i < f.width; ++i) {
    if (f.text[i] != ' ') return false;
  }
  return true;
}

int FirstNonBlank(const Field& f) {
  for (int i = 0; i < f.width; ++i) {
    if (f.text[i] != ' ') return i;
  }
  return 0;
}

int AfterLastNonBlank(const Field& f) {
  int end = f.width;
  while (end > 0 && f.text[end - 1] == ' ') --end;
  // In five cells "ab" gives 2, the cell after the text. A full field gives 4, its last character,
  // because no free cell follows.
  return std::max(std::min(end, f.width - 1), 0);  // a field without cells keeps its cursor at 0
}

// Removes the character at i; the rest moves left and a blank enters at the end.
void DeleteAt(Field& f, int i) {
  // Needs i within 0..width - 1, or the byte count would go negative; both callers make sure of
  // it. Deleting at 1 in "abc" leaves "ac" and a blank.
  std::memmove(f.text + i, f.text + i + 1, static_cast<std::size_t>(f.width - i - 1));
  f.text[f.width - 1] = ' ';
  f.savedFlag = 0;
}

// Inserts c at the cursor; the last character of the field drops off.
void InsertAtCursor(Field& f, char c) {
  int& cursor = f.state.cursor;
  // Past the last cell there is no room, so the character is dropped and the flag stays as it was.
  if (cursor >= f.width) return;
  // With four cells, "abcd" and the cursor at 1, inserting X gives "aXbc". The terminator at
  // text[width] is not moved.
  std::memmove(f.text + cursor + 1, f.text + cursor, static_cast<std::size_t>(f.width - cursor - 1));
  f.text[cursor] = c;
  ++cursor;
  f.savedFlag = 0;
}

void Draw(const Field& f, int column, int row, std::uint8_t attribute) {
  GoTo(column, row, attribute);
  if (f.kind == kEditScriptLine) {
    PutTextPadded(std::string_view(f.text + f.state.offset, static_cast<std::size_t>(f.width - f.state.offset)),
                  kScriptLineCells);
  } else {
    PutTextPadded(std::string_view(f.text, static_cast<std::size_t>(f.width)), f.width);
  }
}

void DrawCursorCell(const Field& f, int column, int row, std::uint8_t attribute) {
  // A script line shows its text from offset on, so cursor 80 with offset 9 is drawn in cell 71,
  // the last of the 72.
  int shown = f.kind == kEditScriptLine ? f.state.cursor - f.state.offset : f.state.cursor;
  std::uint8_t c = f.state.cursor < f.width ? At(f, f.state.cursor) : ' ';
  SetCell(column + shown, row, c == 0 ? ' ' : c, attribute);
}

// Del: removes up to four characters while blanks follow blanks. Returns 83 when only blanks
// remain from the cursor on (the caller may join lines), else 0.
int DeleteKey(Field& f) {
  int cursor = f.state.cursor;
  if (cursor >= f.width || BlanksFrom(f, cursor)) return kKeyDel;
  for (int deleted = 0; deleted < 4; ++deleted) {
    bool wasBlank = f.text[cursor] == ' ';
    DeleteAt(f, cursor);
    // Goes on only while a deleted blank is followed by another. From the first of four blanks
    // before a word all four go; from the first of six, two remain. A visible character goes
    // alone.
    if (!(wasBlank && f.text[cursor] == ' ')) break;
  }
  return 0;
}

// Backspace: removes the character before the cursor, up to four while they are blanks.
void BackspaceKey(Field& f) {
  int& cursor = f.state.cursor;
  for (int deleted = 0; deleted < 4 && cursor > 0; ++deleted) {
    --cursor;
    bool wasBlank = f.text[cursor] == ' ';
    DeleteAt(f, cursor);
    // With "ab", four blanks and the cursor behind them, the four blanks go in one stroke and the
    // cursor lands at 2. The cursor > 0 test keeps the look at the previous cell inside the
    // buffer.
    if (!(wasBlank && cursor > 0 && f.text[cursor - 1] == ' ')) break;
  }
}

// An extended key: cursor movement and Del are handled here; returns the result or 0.
int ExtendedKey(Field& f, int scan) {
  int& cursor = f.state.cursor;
  switch (scan) {
    case kKeyIns: return kKeyIns;
    case kKeyHome:
      cursor = FirstNonBlank(f);
      f.state.offset = 0;
      // Any result other than 0 ends EditField. After a scroll code the caller can call again, and
      // a script line continues from the kept cursor and offset.
      return f.kind == kEditScriptLine ? kKeyFieldScrolled : 0;
    case kKeyLeft: if (cursor > 0) --cursor; return 0;
    case kKeyRight: if (cursor < f.width) ++cursor; return 0;
    case kKeyCtrlRight: cursor = std::min(cursor + 4, f.width); return 0;
    case kKeyCtrlLeft: cursor = std::max(cursor - 4, 0); return 0;
    case kKeyEnd: cursor = AfterLastNonBlank(f); return 0;
    case kKeyDel: return DeleteKey(f);
    // Codes from kKeyF1 upward end the field and go to the caller; lower ones are ignored.
    default: return scan >= kKeyF1 ? scan : 0;
  }
}

// A control code: the keys that end the field, Backspace and Tab.
int ControlKey(Field& f, int code) {
  switch (code) {
    case kKeyCtrlE: return f.kind == kEditScriptLine ? kKeyF1 : kKeyEnter;
    case kKeyBackspace: BackspaceKey(f); return 0;
    case kKeyTab:
      if (f.kind == kEditScriptLine) {
        // The four blanks go in like typed characters, so text at the end of a full line drops
        // off.
        for (int i = 0; i < 4; ++i) InsertAtCursor(f, ' ');
      }
      return 0;
    case kKeyCtrlEnter: return kKeyCtrlEnter;
    // Control codes follow the alphabet: 11 is Ctrl-K, 12 Ctrl-L, 15 Ctrl-O and 25 Ctrl-Y.
    case 11: return kKeyFieldCtrlK;
    case 12: return kKeyFieldCtrlL;
    case 15: return kKeyFieldCtrlO;
    case 25: return kKeyFieldCtrlY;
    case kKeyEnter: return kKeyEnter;
    case kKeyEsc: return kKeyEsc;
    default: return 0;
  }
}

int HandleKey(Field& f, int raw) {
  // A raw 0 announces an extended key, whose scan code is the next raw key. It has to be read
  // here, or it would be taken for a typed character.
  if (raw == 0) return ExtendedKey(f, ReadRawKey());
  if (raw >= 1 && raw <= 4) {
    constexpr int kArrows[] = {kKeyUp, kKeyLeft, kKeyRight, kKeyDown};
    // Raw 1 to 4 stand for Up, Left, Right and Down, so 2 moves the cursor as the Left key does.
    return ExtendedKey(f, kArrows[raw - 1]);
  }
  if (raw >= 32 && raw <= 255) {
    // The filter is given the cursor as position, so the letter-first rule of names and
    // directories applies to what is typed in cell 0.
    int c = FilterEditCharacter(f.kind, f.state.cursor, static_cast<std::uint8_t>(raw));
    if (c >= 0) InsertAtCursor(f, static_cast<char>(c));
    return 0;
  }
  return ControlKey(f, raw);
}

int KeepCursorVisible(EditFieldState& state, int result) {
  if (state.cursor < state.offset) {
    state.offset = state.cursor;
    return kKeyFieldScrolled;
  }
  if (state.cursor > state.offset + kScriptLineCells - 1) {
    // Moves the window just far enough: cursor 80 with offset 0 gives offset 9, which shows cells
    // 9 to 80. The scroll code replaces the key's own result.
    state.offset = state.cursor - (kScriptLineCells - 1);
    return kKeyFieldScrolled;
  }
  return result;
}

void Prepare(Field& f) {
  int length = static_cast<int>(strnlen(f.text, static_cast<std::size_t>(f.width)));
  // Other kinds start at the end of their text with no offset, while a script line keeps both
  // values from the previous call.
  if (f.kind != kEditScriptLine) {
    f.state.cursor = length;
    f.state.offset = 0;
  }
  // The cursor is clamped first because the offset is then limited by it. The kept values may come
  // from a longer or wider line.
  f.state.cursor = std::clamp(f.state.cursor, 0, f.width);
  f.state.offset = std::clamp(f.state.offset, 0, f.state.cursor);
  std::fill(f.text + length, f.text + f.width, ' ');
  // This is the extra byte of the width + 1 the buffer must have.
  f.text[f.width] = '\0';
}

void Finish(Field& f, int column, int row, int result) {
  // Ctrl-Y empties an ordinary field here; for a script line the text is left alone and the caller
  // gets the code.
  if (result == kKeyFieldCtrlY && f.kind != kEditScriptLine) {
    std::fill(f.text, f.text + f.width, ' ');
    f.savedFlag = 0;
  }
  Draw(f, column, row, kAttrPage);
  // Trimming follows the drawing, which needs the blanks to cover all cells. A field of blanks
  // becomes an empty string.
  int end = f.width;
  while (end > 0 && f.text[end - 1] == ' ') --end;
  f.text[end] = '\0';
}

}  // namespace

std::uint8_t SubstituteSymbol(std::uint8_t c) {
  for (const Substitution& s : kSymbols) {
    if (s.typed == c) return s.symbol;
  }
  return c;
}

int FilterEditCharacter(int kind, int position, std::uint8_t c) {
  switch (kind) {
    case kEditName:
      if (position == 0 ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c))) return -1;
      return Upper(c);
    case kEditDigits: return IsDigit(c) ? c : -1;
    case kEditScriptUpper: return SubstituteSymbol(Upper(c));
    case kEditScriptLine:
    case kEditSearch: return SubstituteSymbol(c);
    case kEditReal: return IsDigit(c) || std::strchr(".+-Ee", c) != nullptr ? c : -1;
    case kEditDirectory:
      if (position == 0 ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c) || c == '\\' || c == ':')) return -1;
      return Upper(c);
    case kEditYesNo: c = Upper(c); return c == 'Y' || c == 'N' ? c : -1;
    default: return c;
  }
}

int EditField(char* text, int column, int row, int width, int kind, std::int16_t& savedFlag) {
  Field f{text, std::max(width, 0), kind, savedFlag, TheEditFieldState()};
  Prepare(f);
  int result = 0;
  while (result == 0) {
    int ctrl = 0;
    do {
      Draw(f, column, row, CtrlHeld() ? kAttrFieldCtrl : kAttrField);
      DrawCursorCell(f, column, row, kAttrFieldCursor);
      ctrl = WaitWithClock();
      // Results 1 and 2 repeat the pass so that the field is drawn again with the attribute for
      // the current Ctrl state. Any other result goes on to read a key.
      DrawCursorCell(f, column, row, kAttrFieldWaiting);
    } while (ctrl == 1 || ctrl == 2);
    // KeepCursorVisible takes the state by reference, so it sees the cursor as HandleKey has left
    // it.
    result = KeepCursorVisible(f.state, HandleKey(f, ReadRawKey()));
  }
  Finish(f, column, row, result);
  return result;
}

int EditField(std::string& text, int column, int row, int width, int kind, std::int16_t& savedFlag) {
  width = std::max(width, 0);
  std::string buffer(static_cast<std::size_t>(width) + 1, '\0');
  // string::copy writes no terminator; the zeros the buffer was filled with provide it. Text
  // beyond width is cut here.
  text.copy(buffer.data(), std::min(text.size(), static_cast<std::size_t>(width)));
  int key = EditField(buffer.data(), column, row, width, kind, savedFlag);
  // Assigning from c_str stops at the terminator set by Finish, so the string loses the padding.
  text.assign(buffer.c_str());
  return key;
}

}  // namespace quendix
