#pragma once
#include <QStackedWidget>

// Pages of controls of which one shows at a time. Controls are placed on a page (Page(n)) and
// show and hide with it. Change is raised whenever the shown page changes, by the user or the
// program.
class PagePanel : public QStackedWidget {
  Q_OBJECT
  Q_PROPERTY(int PanelCount READ PanelCount WRITE SetPanelCount)
  Q_PROPERTY(int Value READ Value WRITE SetValue)

 public:
  explicit PagePanel(QWidget* parent = nullptr);

  int PanelCount() const { return count(); }
  // Adds or removes pages at the end to make `pages` of them.
  void SetPanelCount(int pages);
  // The page shown.
  int Value() const { return currentIndex(); }
  void SetValue(int page) { setCurrentIndex(page); }
  QWidget* Page(int page) const { return widget(page); }

 Q_SIGNALS:
  void Change();
};
