// What the whole-script targets share: a document of one kind from the text form, and the poll budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documents/document_text.h"

namespace quendix {

// Polls before the budget's Esc (and again after every as many): several full-screen renders'
// worth, far beyond what the samples need, small enough to keep a run well under a second.
constexpr std::int64_t kScriptPollBudget = 200000;

// The document the text describes when it is one of kind Document, named FUZZ.
template <class Document>
std::optional<Document> DocumentOfKind(std::string_view text) {
  std::string problem;
  std::optional<AnyDocument> parsed = ParseDocumentText(text, "FUZZ", problem);
  if (!parsed || !std::holds_alternative<Document>(*parsed)) return std::nullopt;
  return std::move(std::get<Document>(*parsed));
}

}  // namespace quendix
