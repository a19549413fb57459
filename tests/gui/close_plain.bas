' The default form: the application name as caption, 480 x 320 at 80,80, no OnClose.
CREATE Main AS FORM
END CREATE
Main.ShowModal
