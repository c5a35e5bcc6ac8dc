// Built on their own, the fuzzers do not run the picture generator that draws the web server's
// listing icons; the listings they build carry empty pictures instead.
#include "remote/http/HTTPIconPictures.h"

namespace HTTPIconPictures {
QByteArray GIF(Kind) { return {}; }
}  // namespace HTTPIconPictures
