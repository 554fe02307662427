#pragma once
// "Edit System Settings": the six pages over the work copy of the settings
// block. The pages are built from the byte map in core; they read the work
// copy when first entered and store into it when left, after the checks.

#include "core/model/channel_store.h"
#include "core/settings/satellite_choices.h"
#include "core/settings/settings_map.h"

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// What every page works on.
struct SettingsSheetContext {
    std::span<std::uint8_t> work;
    const cf::ChannelStore& store;
    cf::Lang lang;
};

// A page of drop-down lists and typed fields, one per field of the byte map.
class CSettingsFieldPage : public QWidget {
    Q_OBJECT
public:
    CSettingsFieldPage(cf::SettingsPageId id, SettingsSheetContext& context,
                       QWidget* parent = nullptr);
    cf::SettingsPageId pageId() const { return id_; }
    // Fills the controls from the work copy the first time only.
    void enter();
    // Checks and stores; false (the failing field selected) keeps the page.
    virtual bool leave();
    bool entered() const { return entered_; }
    // The control of a field (by its control id), for tests and screenshots.
    QComboBox* control(int controlId) const;

protected:
    virtual void fill();
    // The values of the Reception satellite items.
    std::vector<int> satelliteValues_;
    SettingsSheetContext& context_;
    QLabel* hint_ = nullptr;

private:
    cf::SettingsPageId id_;
    std::vector<const cf::SettingsField*> fields_;
    std::vector<QComboBox*> controls_;
    QLabel* rangeMessage_ = nullptr; // why the page could not be left
    bool entered_ = false;
};

class CSystemGeneral : public CSettingsFieldPage {
    Q_OBJECT
public:
    explicit CSystemGeneral(SettingsSheetContext& c, QWidget* parent = nullptr)
        : CSettingsFieldPage(cf::SettingsPageId::General, c, parent) {}
};

class CSystemOSD_EPG : public CSettingsFieldPage {
    Q_OBJECT
public:
    explicit CSystemOSD_EPG(SettingsSheetContext& c, QWidget* parent = nullptr)
        : CSettingsFieldPage(cf::SettingsPageId::OsdEpg, c, parent) {}
};

class CSystemReception : public CSettingsFieldPage {
    Q_OBJECT
public:
    explicit CSystemReception(SettingsSheetContext& c, QWidget* parent = nullptr);

protected:
    void fill() override;
};

class CSystemOutput : public CSettingsFieldPage {
    Q_OBJECT
public:
    explicit CSystemOutput(SettingsSheetContext& c, QWidget* parent = nullptr)
        : CSettingsFieldPage(cf::SettingsPageId::Output, c, parent) {}
};

class CSystemOther : public CSettingsFieldPage {
    Q_OBJECT
public:
    explicit CSystemOther(SettingsSheetContext& c, QWidget* parent = nullptr)
        : CSettingsFieldPage(cf::SettingsPageId::Other, c, parent) {}
};

// The activated-satellites editor.
class CSystemSatellites : public QWidget {
    Q_OBJECT
public:
    explicit CSystemSatellites(SettingsSheetContext& context, QWidget* parent = nullptr);
    void enter();
    bool leave();
    bool entered() const { return entered_; }

    QListWidget* allList() const { return all_; }
    QListWidget* activatedList() const { return activated_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    const std::vector<int>& activated() const { return numbers_; }

private:
    void rebuildActivated();
    void addSelected();
    void removeSelected();

    SettingsSheetContext& context_;
    int satelliteCount_ = 0;
    std::vector<int> numbers_;
    QListWidget* all_;
    QListWidget* activated_;
    QPushButton* add_;
    QPushButton* remove_;
    QLabel* hint_;
    bool entered_ = false;
};

class CSettingsProperty : public QDialog {
    Q_OBJECT
public:
    // Starts on page startPage; the work copy must hold the block.
    CSettingsProperty(SettingsSheetContext context, int startPage, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // The page that was active when OK or Cancel closed the sheet.
    int closingPage() const { return closingPage_; }

    void accept() override;
    void reject() override;

private:
    void enterPage(int index);
    bool leavePage(int index);
    void tabChanged(int index);

    SettingsSheetContext context_;
    QTabWidget* tabs_;
    int current_ = 0;
    int closingPage_ = 0;
};
