#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QStatusBar;
class TDM;

// The frame of the application: child windows live in its MDI area; the
// caption and the status bar tell which version runs on which database.
class TFMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFMain(TDM& dm, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // "Le Lirado - Version 7.73 [ alias ] "
    QString mainCaption() const;
    // The texts of the five status panels, left to right.
    QStringList statusPanelTexts() const;

Q_SIGNALS:
    // Double-click on the version panel ("A propos...").
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillStatusBar();
    QString clientLibraryText() const;
    QString aliasPanelText() const;

    TDM& m_dm;
    QMdiArea* m_mdi;
    QStatusBar* SB;
    QLabel* m_freePanel = nullptr;
    QWidget* m_versionPanel = nullptr;
    QLabel* m_versionText = nullptr;
    QLabel* m_clientText = nullptr;
    QLabel* m_serverText = nullptr;
    QLabel* m_aliasText = nullptr;
    bool m_captionSet = false;
};
