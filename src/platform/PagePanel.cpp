#include "platform/PagePanel.h"

PagePanel::PagePanel(QWidget* parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this] { Q_EMIT Change(); });
}

void PagePanel::SetPanelCount(int pages) {
  while (count() < pages) addWidget(new QWidget(this));
  while (count() > qMax(0, pages)) delete widget(count() - 1);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_PagePanel.cpp"
