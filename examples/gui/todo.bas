' A to-do list. Type a task and press Enter (or Add): it joins the list. Select a task
' and press Done to remove it. File, Save writes the list to todo.txt in the working
' directory, from where the next start reads it back.
DECLARE SUB AddTask
DECLARE SUB TaskKey
DECLARE SUB RemoveTask
DECLARE SUB SaveTasks
DECLARE SUB Quit
DIM saved AS LIST, i AS LONG

CREATE Main AS FORM
  Caption = "To-do"
  Width = 360
  Height = 320
  CREATE FileMenu AS MAINMENU
    Caption = "&File"
    CREATE SaveItem AS MENUITEM
      Caption = "&Save"
      OnClick = SaveTasks
    END CREATE
    CREATE ExitItem AS MENUITEM
      Caption = "E&xit"
      OnClick = Quit
    END CREATE
  END CREATE
  CREATE Task AS EDIT
    Width = 220
    Height = 24
    OnKeyDown = TaskKey
    Hint = "A new task; Enter adds it"
  END CREATE
  CREATE AddButton AS BUTTON
    Caption = "&Add"
    Left = 240
    Top = 10
    Height = 24
    OnClick = AddTask
  END CREATE
  CREATE TaskList AS LISTBOX
    Left = 10
    Top = 50
    Width = 220
    Height = 180
  END CREATE
  CREATE DoneButton AS BUTTON
    Caption = "&Done"
    Left = 240
    Top = 50
    Height = 24
    OnClick = RemoveTask
  END CREATE
  CREATE Bar AS STATUSBAR
  END CREATE
END CREATE

IF FILEEXISTS("todo.txt") THEN
  saved.LoadFromFile "todo.txt"
  FOR i = 0 TO saved.ItemCount - 1
    TaskList.AddItems saved.Item(i)
  NEXT
END IF
Bar.Text = STR$(TaskList.ItemCount) + " tasks"
Main.Show
Task.Focus
Main.ShowModal

SUB AddTask
  IF Task.Text = "" THEN EXIT SUB
  TaskList.AddItems Task.Text
  Task.Text = ""
  Bar.Text = STR$(TaskList.ItemCount) + " tasks"
  Task.Focus
END SUB

' Keys of the edit arrive with the key code in wParam; 13 is Enter.
SUB TaskKey
  IF wParam = 13 THEN AddTask
END SUB

SUB RemoveTask
  IF TaskList.ItemIndex < 0 THEN EXIT SUB
  TaskList.DelItems TaskList.ItemIndex
  Bar.Text = STR$(TaskList.ItemCount) + " tasks"
END SUB

SUB SaveTasks
  saved.Clear
  FOR i = 0 TO TaskList.ItemCount - 1
    saved.AddItems TaskList.Item(i)
  NEXT
  saved.SaveToFile "todo.txt"
  Bar.Text = "Saved " + STR$(TaskList.ItemCount) + " tasks"
END SUB

SUB Quit
  Main.Close
END SUB
