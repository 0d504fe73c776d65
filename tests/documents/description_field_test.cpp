// Descriptions in the text form: the blanks an editor leaves are implied, every other byte is shown.
#include "documents/description_field.h"

#include <gtest/gtest.h>

#include "documents/text_escapes.h"

namespace quendix {
namespace {

DescriptionText Field(const std::string& bytes) {
  DescriptionText field{};
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(std::min(bytes.size(), field.size())), field.begin());
  return field;
}

TEST(DescriptionField, TheTextFormShowsWhatAnEditorWouldNotWrite) {
  const std::string blanks43(43, ' ');
  struct Case {
    DescriptionText field;
    std::string shown;  // as the text form writes it
  } cases[] = {
      {EditedDescription("Hi"), "Hi"},                                         // typed in an editor
      {Field(std::string("Hi\0", 3) + blanks43), "Hi"},                       // the same bytes
      {Field("Hi"), "Hi\\0"},                                                  // zeros after the text
      {Field(""), ""},                                                         // a new document's
      {EditedDescription(""), "\\0\\x20*45"},                                   // emptied in an editor
      {Field(std::string("Hi\0", 3) + std::string(10, ' ')), "Hi\\0\\x20*10"},  // fewer blanks
      {Field(std::string("Hi\0", 3) + blanks43 + "!"), "Hi\\0\\x20*43!"},       // a byte after them
      {EditedDescription(std::string(46, 'a')), std::string(46, 'a')},         // fills the edit width
      {EditedDescription(std::string(48, 'b')), std::string(48, 'b')},         // fills the field
      {Field(std::string(47, 'c')), std::string(47, 'c')},
  };
  for (const Case& c : cases) {
    const std::string bytes = DescriptionBytes(c.field);
    EXPECT_EQ(EscapeFieldCp437(bytes), c.shown);
    EXPECT_EQ(DescriptionFromBytes(bytes), c.field) << c.shown << ": read back it is the same field";
  }
}

}  // namespace
}  // namespace quendix
