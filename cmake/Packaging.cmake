# Installing the program on a Linux desktop, and its Debian package.
