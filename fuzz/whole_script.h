// What the whole-script targets share: a document of one kind from the text form, and the poll budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documents/document_text.h"

namespace quendix {

// Polls before the budget's Esc (and again after every as many): the samples need a few hundred
// to a million, most mutants far fewer. A run of screen-filling statements between polls is cut
// by the fuzz machine's time limit instead.
constexpr std::int64_t kScriptPollBudget = 20000;

// The document the text describes when it is one of kind Document, named FUZZ.
template <class Document>
std::optional<Document> DocumentOfKind(std::string_view text) {
  std::string problem;
  std::optional<AnyDocument> parsed = ParseDocumentText(text, "FUZZ", problem);
  if (!parsed || !std::holds_alternative<Document>(*parsed)) return std::nullopt;
  return std::move(std::get<Document>(*parsed));
}

}  // namespace quendix
