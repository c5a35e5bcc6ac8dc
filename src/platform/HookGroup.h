#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class HookEntry;

// The hooks by which one lower layer reaches up, gathered under one name beside the code that calls
// them. The application installs every group at start-up; a group can say which of its members are
// still unset, so a test of the live wiring names any hook that nobody installed. A member that is
// meant to stay empty (nothing on this system to call) says why, and is not counted as unset.
class HookGroup {
 public:
  explicit HookGroup(const char* name);
  HookGroup(const HookGroup&) = delete;
  HookGroup& operator=(const HookGroup&) = delete;

  const char* Name() const { return name_; }
  // "Group.Hook" of each member that is neither set nor meant to stay empty.
  QStringList Unset() const;
  // "Group.Hook: why" of each member meant to stay empty.
  QStringList EmptyOnPurpose() const;
  // The names of all members, as declared.
  QStringList Members() const;

  // Every group made so far, in the order they were made.
  static const std::vector<const HookGroup*>& All();

  // Where the first call of each unset hook is reported, by its "Group.Hook" name. Debug builds
  // write a warning; other builds say nothing unless a report is set (tests set one).
  using UnsetCallReport = std::function<void(const QString& hook)>;
  static UnsetCallReport SetUnsetCallReport(UnsetCallReport report);

 private:
  friend class HookEntry;
  void Add(HookEntry* entry);
  static void ReportUnsetCall(const QString& hook);

  const char* name_;
  std::vector<const HookEntry*> entries_;
};

// The part of a hook that does not depend on its signature: its name, its group and whether it is
// set. See Hook.h.
class HookEntry {
 public:
  const char* Name() const { return name_; }
  // "Group.Hook" (a copy keeps its original's).
  QString FullName() const;
  // Why the hook stays empty on purpose; null for a hook that must be installed.
  const char* EmptyReason() const { return emptyReason_; }
  virtual bool IsSet() const = 0;

 protected:
  HookEntry(HookGroup& group, const char* name, const char* emptyReason);
  // A copy keeps the name (its reports still say which hook it was) but joins no group.
  HookEntry(const HookEntry& other);
  HookEntry& operator=(const HookEntry&) { return *this; }
  ~HookEntry() = default;

  // Called where an unset hook is asked for: the first time, it is reported.
  void NoteUnsetCall() const;

 private:
  friend class HookGroup;
  const char* groupName_ = nullptr;
  const char* name_;
  const char* emptyReason_ = nullptr;
  mutable bool reported_ = false;
};
