#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <utility>

class QMdiArea;
class QMdiSubWindow;

// A list window that can be re-read when a record of its kind changed
// elsewhere (a record card closed, a key changed...). The kind is a short
// name shared by the list and its cards, by custom the table's ("AD", "OEU").
class RefreshableList {
public:
    virtual ~RefreshableList() = default;
    virtual QString listKind() const = 0;
    virtual void refresh() = 0;
};

// The child windows of the main window. A list window exists at most once per
// class: asking for it again brings the open one forward. Windows are owned
// by the MDI area (deleted when closed) and are never modal.
class ListWindowManager : public QObject {
    Q_OBJECT

public:
    explicit ListWindowManager(QMdiArea* area, QObject* parent = nullptr);
    ~ListWindowManager() override;

    // The open window of exactly class T, brought forward, or a new one made
    // from the arguments (its constructor's parent is left to the MDI area).
    template <class T, class... Args>
    T* showListWindow(Args&&... args)
    {
        if (T* open = find<T>()) {
            activate(open);
            return open;
        }
        return showNewWindow<T>(std::forward<Args>(args)...);
    }

    // A new window of class T even when one is open.
    template <class T, class... Args>
    T* showNewWindow(Args&&... args)
    {
        auto* window = new T(std::forward<Args>(args)...);
        addWindow(window);
        return window;
    }

    // The open window of exactly class T (not a subclass), or nullptr.
    template <class T>
    T* find() const
    {
        for (QWidget* window : windows()) {
            if (window->metaObject() == &T::staticMetaObject)
                return static_cast<T*>(window);
        }
        return nullptr;
    }

    // Puts a window made elsewhere into the MDI area and shows it.
    QMdiSubWindow* addWindow(QWidget* window);
    // Brings an open window to the front and gives it the focus.
    void activate(QWidget* window);
    // The windows open in the area, oldest first.
    QList<QWidget*> windows() const;
    QMdiArea* area() const { return m_area; }

    // Re-reads the open lists of that kind in every main window's area.
    static void refreshLists(const QString& kind);
    void refreshOpenLists(const QString& kind) const;

private:
    QMdiArea* m_area;
};
