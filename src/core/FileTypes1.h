#pragma once
#include <QString>

// A kind of file the application accepts, as the framework describes one.
struct FileType {
  QString Name;
  QString Extensions;  // comma-separated, each with its leading point; empty for any file
  QString MacType;     // four-character codes
  QString MacCreator;
  QString MimeType;
  bool Imported = false;
  QString ConformsTo;
  QString UTI;

  // Whether a dropped file of this name is of this type: any file when no extension is listed,
  // else one whose ending is one of the extensions (letter case ignored).
  bool Accepts(const QString& fileName) const;
  // The text form is the type's name.
  QString ToString() const { return Name; }
};

// The application's file types, made once at start-up, before any window exists.
namespace FileTypes1 {

// Makes Any, then Text; later calls change nothing.
void _Initialize();
const FileType& Any();
const FileType& Text();
// The set's combined text: each name followed by a semicolon.
QString All();
// Whether a file is accepted by a set of type names given as All() gives them ("Any;Text;").
bool Accepts(const QString& typeNames, const QString& fileName);

}  // namespace FileTypes1
