// The bundled data set in a temporary program folder, shared by the benchmarks that play the bundled maps.
#pragma once

#include <string>

namespace bench_folder {

// Makes a new temporary folder on first use that holds the built program folder's data set (without
// saves, settings and the program) and makes it the program folder, so that nothing the benchmarks
// write lands in the build's folder; removed again when the program ends. The folder with a closing
// slash, or an empty text when it cannot be made.
const std::string& BundledProgramFolder();

}  // namespace bench_folder
