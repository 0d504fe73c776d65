// The reports of editor files that could not be read whole.
#include "app/batch_documents.h"

#include "app/batch_output.h"

namespace quendix {

std::string DocumentReadProblem(const DocumentReadResult& read) {
  if (read.status == DocumentReadStatus::Complete) return "";
  if (read.status == DocumentReadStatus::CannotOpen) return "it cannot be read";
  return "it is damaged: " + read.problem;
}

bool DocumentReadWhole(const BatchFile& file, const DocumentReadResult& read) {
  const std::string problem = DocumentReadProblem(read);
  if (!problem.empty()) PrintHostError(file.typed + ": " + problem);
  return problem.empty();
}

}  // namespace quendix
