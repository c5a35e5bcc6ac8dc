// Precompiled header shared by every test program.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>
#include "support/QtPrinters.h"
