#pragma once
#include <span>

// The web server's table of content types by file extension, generated from the system's mime.types
// list by tools/mimegen (run it again to change the table; the .cpp is not edited by hand). Types and
// extensions are lower-case ASCII; each extension stands in exactly one row.
namespace HTTPMimeTable {

struct Row {
  const char* type;
  const char* extensions;  // separated by single blanks
};

std::span<const Row> Rows();

}  // namespace HTTPMimeTable
