// Descriptions in the text form: the editor's blanks after the text are implied, every other byte shown.
#include "documents/description_field.h"

namespace quendix {

DescriptionText EditedDescription(std::string_view text) {
  return EditedField<std::tuple_size_v<DescriptionText>>(text, kDescriptionEditWidth);
}

std::string DescriptionBytes(const DescriptionText& field) { return ShownFieldBytes(field, kDescriptionEditWidth); }

DescriptionText DescriptionFromBytes(std::string_view bytes) {
  return FieldFromShownBytes<std::tuple_size_v<DescriptionText>>(bytes, kDescriptionEditWidth);
}

}  // namespace quendix
