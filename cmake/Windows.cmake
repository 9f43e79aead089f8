# What the Windows build adds: the program icon in the executable.
