#pragma once
#include "framework/CWnd.h"
#include "framework/DialogTemplate.h"

class CDataExchange;

// Dialog from a dialog-template resource, run modally (DoModal, with its own loop) or
// modelessly (Create).
class CDialogEx : public CWnd {
public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);
    ~CDialogEx() override;

    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsModalRunning() const { return m_bModal && !m_bEndModal; }

protected:
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColor);
    LRESULT OnCtlColorMessage(const Message& m);

    // The minimised window's icon, centred.
    void PaintMinimizedIcon(HICON icon);
    const MessageMap* GetMessageMap() const override;

    // Set while initialising to keep the dialog hidden once that ends, whatever its
    // template says: a modal run then begins with the dialog hidden.
    bool m_bStayHidden = false;

private:
    HWND CreateFromTemplate(HWND owner);
    HWND OwnerForNewWindow() const;
    static void RegisterDialogClass();

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;
    DialogTemplate m_template;
    bool m_bModal = false;
    bool m_bEndModal = false;
    int m_nModalResult = -1;
};
