#pragma once

#include <QStyledItemDelegate>
#include <QList>
#include <functional>

class QLineEdit;

// Asks the user for a file; empty when nothing was chosen.
using FileChooser = std::function<QString(QWidget* parent, const QString& current)>;

// The cell editors of the settings grids, after the kind of each column of
// a SettingsTableModel: drop-down lists for the columns that have choices, a
// file-name box for the file columns, and line edits that take only what a
// field can hold for the others.
class SettingsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SettingsDelegate(QObject* parent = nullptr);

    void setFileColumns(QList<int> columns);
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QList<int> m_fileColumns;
    FileChooser m_chooser;
};

// The file-name box of a file column: the path, and a button that opens the
// file dialog.
class FileNameEditor : public QWidget {
    Q_OBJECT
public:
    FileNameEditor(FileChooser chooser, QWidget* parent);
    QString text() const;
    void setText(const QString& text);
    void setMaxLength(int length);
    void choose();

Q_SIGNALS:
    void fileChosen();

private:
    QLineEdit* m_edit;
    FileChooser m_chooser;
};

// The file dialog the logo columns open.
QString chooseImageFile(QWidget* parent, const QString& current);
