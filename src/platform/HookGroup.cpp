/*
 * Keeps the registry of hook groups and reports calls to unset hooks. A group enters the registry
 * when constructed, and each hook enters its group from its base constructor. The lists hold plain
 * pointers and own nothing.
 */
#include "platform/HookGroup.h"

#include <QDebug>

namespace {

std::vector<const HookGroup*>& Groups() {
  // A local static is made on first use, so groups constructed during static initialisation can
  // register whatever the order of the source files.
  static std::vector<const HookGroup*> groups;
  return groups;
}

HookGroup::UnsetCallReport& Report() {
#ifdef NDEBUG
  static HookGroup::UnsetCallReport report;
#else
  static HookGroup::UnsetCallReport report = [](const QString& hook) {
    qWarning().noquote() << "Hook called but never installed:" << hook;
  };
#endif
  return report;
}

}  // namespace

HookGroup::HookGroup(const char* name) : name_(name) { Groups().push_back(this); }

QStringList HookGroup::Unset() const {
  QStringList unset;
  for (const HookEntry* entry : entries_) {
    if (!entry->IsSet() && !entry->EmptyReason()) unset << entry->FullName();
  }
  return unset;
}

QStringList HookGroup::EmptyOnPurpose() const {
  QStringList empty;
  for (const HookEntry* entry : entries_) {
    if (entry->EmptyReason())
      empty << entry->FullName() + QStringLiteral(": ") + QString::fromUtf8(entry->EmptyReason());
  }
  return empty;
}

QStringList HookGroup::Members() const {
  QStringList names;
  for (const HookEntry* entry : entries_) names << QString::fromLatin1(entry->Name());
  return names;
}

void HookGroup::Add(HookEntry* entry) {
  entry->groupName_ = name_;
  entries_.push_back(entry);
}

const std::vector<const HookGroup*>& HookGroup::All() { return Groups(); }

HookGroup::UnsetCallReport HookGroup::SetUnsetCallReport(UnsetCallReport report) {
  // Hands back the previous report, so a caller can restore it afterwards.
  return std::exchange(Report(), std::move(report));
}

void HookGroup::ReportUnsetCall(const QString& hook) {
  if (Report()) Report()(hook);
}

HookEntry::HookEntry(HookGroup& group, const char* name, const char* emptyReason)
    : name_(name), emptyReason_(emptyReason) {
  // Only the pointer is stored; IsSet must not be called yet, as the derived hook is still
  // unbuilt.
  group.Add(this);
}

// `reported_` is not copied, so a copy makes its own first report.
HookEntry::HookEntry(const HookEntry& other)
    : groupName_(other.groupName_), name_(other.name_), emptyReason_(other.emptyReason_) {}

QString HookEntry::FullName() const {
  const QString name = QString::fromLatin1(name_);
  return groupName_ ? QString::fromLatin1(groupName_) + QLatin1Char('.') + name : name;
}

void HookEntry::NoteUnsetCall() const {
  if (reported_ || emptyReason_) return;
  // Marked before reporting, so a report that calls this hook again does not recurse.
  reported_ = true;
  HookGroup::ReportUnsetCall(FullName());
}
