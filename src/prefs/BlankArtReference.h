#pragma once
#include <QString>

// The reference to the user's picture for tracks without artwork, as the settings keep it and the
// main window's display reads it back: the file's canonical absolute path. A reference resolves to
// its file only while that file exists.
namespace BlankArtReference {

// The reference for a chosen file; "" for an empty path.
QString Make(const QString& path);
// The file the reference names when it exists; "" when it names nothing or the file is gone.
QString Resolve(const QString& reference);
// The factor that fits a picture of sourceW x sourceH into a canvas of canvasW x canvasH: shrunk
// to fit with its proportions kept, never enlarged. 1 for a picture without pixels.
double PreviewFactor(int canvasW, int canvasH, int sourceW, int sourceH);

}  // namespace BlankArtReference
