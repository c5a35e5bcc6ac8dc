#pragma once
#include <QByteArray>
#include <utility>
#include <vector>

#include "core/KeyList.h"

// The binary key lists that the radio favourites, the tunemarks and their exchange files are made
// of, built for the tests of this folder.

// A list of the items in their order, with the shortest lengths (as the program writes them).
inline QByteArray List(const std::vector<std::pair<QByteArray, QByteArray>>& items) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const auto& [key, value] : items) list.AddItem(key, value);
  return list.GetData();
}

// A favourite station: its id, and its data with the title "Station <id>" and, when given, its
// stream's address.
inline QByteArray Station(const QByteArray& id, const QByteArray& stream = QByteArray()) {
  std::vector<std::pair<QByteArray, QByteArray>> data{{"t", "Station " + id}};
  if (!stream.isEmpty()) data.push_back({"u", stream});
  return List({{"id", id}, {"data", List(data)}});
}
