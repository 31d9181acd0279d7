#pragma once
// Precompiled headers of lirado_ui.
#include "core/pch_core.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QWidget>
