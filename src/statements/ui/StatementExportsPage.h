#pragma once

#include "statements/StatementExports.h"

#include <QList>

#include <QWidget>
#include <functional>

class Database;
class Prompter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// The page "Exports" of the statement window: the three files written with
// each statement, each with its folder (and the partner publisher for the
// royalty statement), editable only while its export is ticked.
class StatementExportsPage final : public QWidget {
    Q_OBJECT

public:
    // (caption, proposed folder) -> the chosen folder, empty when given up.
    using FolderChooser = std::function<QString(const QString&, const QString&)>;

    StatementExportsPage(Database& db, Prompter& prompter, QWidget* parent = nullptr);

    // One choice per ticked export, each with its own folder (and the
    // partner publisher for the royalty statement).
    QList<StatementExportChoice> choices() const;

    QCheckBox* royaltyField() const { return m_royalty; }
    QLineEdit* royaltyFolderField() const { return m_royaltyFolder; }
    QComboBox* thirdPartyField() const { return m_thirdParty; }
    QCheckBox* xlsxField() const { return m_xlsx; }
    QLineEdit* xlsxFolderField() const { return m_xlsxFolder; }
    QCheckBox* csvField() const { return m_csv; }
    QLineEdit* csvFolderField() const { return m_csvFolder; }
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // The royalty statement's folder and partner publisher of the last use
    // (ImpressionDecomptes), kept when the window closes with that export ticked.
    void restore();
    void save() const;

    static QString preferencesKey();

private:
    QToolButton* folderButton(QLineEdit* field, const QString& caption);
    void updateEnabled();

    QCheckBox* m_royalty;
    QLineEdit* m_royaltyFolder;
    QComboBox* m_thirdParty;
    QCheckBox* m_xlsx;
    QLineEdit* m_xlsxFolder;
    QCheckBox* m_csv;
    QLineEdit* m_csvFolder;
    QList<QToolButton*> m_browse; // royalty, xlsx, csv
    FolderChooser m_chooseFolder;
};
