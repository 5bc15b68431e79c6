#pragma once
// The interface mode: which part of the interface is in front. Held in memory only; the values
// are fixed because other subsystems compare them by number.
namespace KES::GUI_lib {

enum class GUIStep : int {
    undefined = 0,
    login = 1,
    viewing_atlas = 2,
    dissection = 3,
    puzzle = 4,
    creatingTexturePreview = 5,
    loading_composition = 6,
    initializring_test = 7,
    ErrorMSG = 8,
    ShowOptionsWindow = 9,
    EditingLabel = 10,
    EditingColorBalls = 11,
    EditingOnLoadMsg = 12,
    GenerandoRandomCloud = 13,
    ErrorREPORT = 14,
    ActivateACCOUNT = 15,
    ChangePASSWORD = 16,
    IMGCREATOR = 18,
    IMGCREATOR_filebrowser = 19,
    ForgotPASSWORD = 20,
    Screnshot = 21,
    Editing_WaitingForResponse = 22,
    EditingApariencia = 23,
    EditingSelfBook = 24,
    EditingFolder = 25,
    EditingPag = 26,
    MovingPag = 27,
    SavingPag = 28,
    MovingFolder = 29,
    LoadingBook = 30,
    SavingBook = 31,
    SocialExtension = 32,
    SlowSpeedWarning = 33,
    TableViewer = 34,
    BookPreaparation = 35,
    TransEditor = 36,
    LoadingShortcuts = 37,
    browser = 38,
    CreateITEM = 39,
    SyncCache = 40,
};

} // namespace KES::GUI_lib
