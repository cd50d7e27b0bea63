#pragma once
#include "framework/CBitmap.h"
#include "framework/CDialogEx.h"
#include "framework/CFont.h"
#include "framework/CStatic.h"
#include "skin/CPngButton.h"
#include <functional>

// The skinned yes/no question asked before the game is left. Callers act only on IDOK.
class CConfirmDlg : public CDialogEx {
public:
    enum class Question { CloseGame = 0, ChooseServer = 1 };

    CConfirmDlg();

    Question m_nType = Question::CloseGame;
    CPngButton m_btnOk;
    CPngButton m_btnCancel;
    CBitmap m_bmpBack;
    CStatic m_stTitle;
    CStatic m_stText;
    // Runs when the player answers OK, before the dialog's window goes.
    std::function<void()> m_onConfirmed;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColor) override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnBtnOk();
    void OnBtnCancel();
    LRESULT OnPaint(const Message& m);
    void OnWindowPosChanged(const WINDOWPOS& pos);

    CFont m_fontTitle;
};

// Asks "确定要退出游戏吗?" and, on OK, ends the application with exit code 16. `confirmed`
// runs the moment the player confirms, before the question's window goes.
void CloseGameAfterConfirmation(const std::function<void()>& confirmed = {});
