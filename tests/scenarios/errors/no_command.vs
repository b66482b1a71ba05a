# refused with status 3: no command in the file (only blank lines and comments), so nothing was checked
#
# open conformal

