#pragma once
#include <QString>
#include <array>

// The window icon at the sizes the desktop draws it, one picture file a size in the Resources
// folder ("WindowIcon16.png" ...). They are the logo scaled down at build time (artgen), exactly
// as the program would scale it: the start then decodes a few small files instead of the
// 512-pixel logo, and scales nothing, before its window can show.
namespace WindowIconFiles {

inline constexpr std::array<int, 7> kSides{16, 24, 32, 48, 64, 128, 256};

inline QString FileName(int side) { return QStringLiteral("WindowIcon%1.png").arg(side); }

}  // namespace WindowIconFiles
