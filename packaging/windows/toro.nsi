; The per-user installer: no administrator rights (school and lab PCs), the
; program in the user's own programs folder, a Start-menu entry, and an
; uninstaller in the list of programs that leaves nothing behind. /S is silent.
; makensis -DVERSION=... -DSTAGE=<folder with toro.exe> -DICON=... -DOUTFILE=<path> -DOUTNAME=<its file name>
; The program is 64-bit alone, and so is the installer: 64-bit Windows runs it as it is.
Target amd64-unicode
!include MUI2.nsh
!include FileFunc.nsh

!define NAME "Toro ellittico"
!define DESCRIPTION "Disegna in assonometria il toro ellittico generato dalla rotazione di un'ellisse"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\toro"

Name "${NAME}"
; The line under every page: the program and the version it installs.
BrandingText "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
; Drawn at the display's own scale (125 %, 150 %), not stretched blurred by Windows.
ManifestDPIAware true
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${NAME}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "OriginalFilename" "${OUTNAME}"
VIAddVersionKey /LANG=1040 "CompanyName" "The toro developers"
VIAddVersionKey /LANG=1040 "LegalCopyright" "Copyright (c) 2026 The toro developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\toro.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The uninstaller's last page says that it uninstalled.
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Italian"

; Before a file is touched: Windows lets nobody write or delete a running
; program's file, so while toro.exe runs from the folder, the user is asked to
; close it and retry, or to cancel; a silent run stops at once, with a
; non-zero status, and leaves the installed program and its entries whole.
!macro CLOSE_RUNNING_PROGRAM prefix work
Function ${prefix}closeRunningProgram
  retry:
    IfFileExists "$INSTDIR\toro.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\toro.exe" a
    IfErrors 0 open
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NAME} è aperto. Chiudere il programma e riprovare per continuare ${work}, oppure annullarla." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort
  open:
    FileClose $0
  closed:
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM "" "l'installazione"
!insertmacro CLOSE_RUNNING_PROGRAM "un." "la disinstallazione"

Section
  SetShellVarContext current
  Call closeRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}\toro.exe"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\toro.exe" "" "$INSTDIR\toro.exe" 0 SW_SHOWNORMAL "" "${DESCRIPTION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\toro.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The toro developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size Settings shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.closeRunningProgram
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\toro.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
