// The version of the engine that renders the pictures, for what must tell one build from another
// (frame ranges compiled apart are joined only when one engine made them all).
#pragma once

namespace quendix {

// The project's version and the source revision the build was configured from ("1.0-3f2a...").
const char* EngineVersion();

}  // namespace quendix
