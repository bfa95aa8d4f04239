// The bundled data set in a temporary program folder, shared by the benchmarks that play the bundled maps.
#pragma once

#include <string>

namespace bench_folder {

// Copies the built program folder (without saves, settings and the program) into a new temporary
// folder on first use and makes it the program folder, removed again when the program ends; the
// folder with a closing slash, or an empty text when it cannot be made.
const std::string& BundledProgramFolder();

}  // namespace bench_folder
