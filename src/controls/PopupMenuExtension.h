#pragma once
#include <QSizeF>
#include <QString>
#include <QVariant>

#include "platform/Picture.h"

class QComboBox;

// Pop-up menu rows with a picture beside their text.
namespace PopupMenuExtension {

// Appends a row with its tag (the row's data) and, when a picture is given, that picture as its
// image (not a template). The picture itself is left as it is.
void AddRowWithTagAndPicture(QComboBox* menu, const QString& text, const QVariant& tag, const PicturePtr& picture);
// Puts a copy of `image`, 16 points high with its aspect ratio kept, on the row, or takes the
// row's image off when there is none. A template image is one the system draws in its own
// monochrome style. A row index outside the menu is ignored.
void SetIcon(QComboBox* menu, int row, bool isTemplate, const PicturePtr& image);
// The size in points a row image of `size` points is shown at: 16 high, the width in proportion.
QSizeF RowImageSize(QSizeF size);

}  // namespace PopupMenuExtension
