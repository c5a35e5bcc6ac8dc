// Building the device rows from the last reply and sizing the drop-down around them.
#include <QFontMetricsF>

#include "airplay/AirPlayLayout.h"
#include "airplay/AirPlaySlider.h"
#include "airplay/airplayMenuContainer.h"
#include "platform/CheckBox.h"
#include "platform/Label.h"

double airplayMenuContainer::LabelTextWidth() const {
  if (!lblMasterVol_->pixmap().isNull()) return lblMasterVol_->pixmap().deviceIndependentSize().width();
  return QFontMetricsF(lblMasterVol_->font()).horizontalAdvance(lblMasterVol_->Text());
}

// Rows are never reused: a device gone from the reply loses its row, and rows keep reply order.
void airplayMenuContainer::RenderLayout() {
  RemoveRows();
  const std::vector<AirPlayReply::Device> devices = AirPlayReply::Listed(dictArray);
  // Captions are drawn in the check boxes' font, which they take from the drop-down.
  const QFontMetricsF metrics(font());
  std::vector<double> captions;
  for (const auto& d : devices) captions.push_back(metrics.horizontalAdvance(d.name));
  const AirPlayLayout::Geometry g = AirPlayLayout::Compute(devices, captions, LabelTextWidth());

  for (size_t k = 0; k < g.checks.size(); ++k) {
    rows_.push_back(MakeRow(devices[k], g.checks[k], g.sliders[k]));
    idList << devices[k].id;
    volumeList.push_back(devices[k].volume);
  }
  ControlCount = int(rows_.size());
  lblMasterVol_->setVisible(g.rowsShown);
  lblMasterVol_->setGeometry(g.label);
  sldMasterVolume_->setGeometry(g.masterSlider);
  resize(g.width, g.height);
}

void airplayMenuContainer::RemoveRows() {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    // Hidden at once, deleted once the event that led here is done with them.
    for (QWidget* control : {static_cast<QWidget*>(it->check), static_cast<QWidget*>(it->slider)}) {
      control->hide();
      control->deleteLater();
    }
  }
  rows_.clear();
  idList.clear();
  volumeList.clear();
  ControlCount = 0;
}

// A row starts with the device's values and is connected afterwards, so building it sends nothing.
airplayMenuContainer::Row airplayMenuContainer::MakeRow(const AirPlayReply::Device& device, const QRect& check,
                                                        const QRect& slider) {
  Row row;
  row.check = new CheckBox(this);
  row.check->SetCaption(device.name);
  row.check->SetValue(device.selected);
  row.check->setGeometry(check);
  row.check->setEnabled(device.available);
  row.check->setVisible(true);

  row.slider = new AirPlaySlider(this);
  row.slider->setRange(0, 100);
  row.slider->setPageStep(20);
  // A device's slider reports once, when it is let go.
  row.slider->setTracking(false);
  row.slider->setValue(device.volume);
  row.slider->setGeometry(slider);
  row.slider->setEnabled(device.available);
  row.slider->setVisible(device.selected);

  CheckBox* box = row.check;
  AirPlaySlider* volume = row.slider;
  connect(box, &CheckBox::Action, this, [this, box] { chkDevice_Action(box); });
  connect(volume, &Slider::ValueChanged, this, [this, volume] { sldDeviceVolume_ValueChanged(volume); });
  volume->MouseDown = [this, volume](int x, int y) { return sldDeviceVolume_MouseDown(volume, x, y); };
  return row;
}

int airplayMenuContainer::RowOf(const QWidget* control) const {
  for (size_t k = 0; k < rows_.size(); ++k) {
    if (rows_[k].check == control || rows_[k].slider == control) return int(k) + 1;
  }
  return 0;
}
