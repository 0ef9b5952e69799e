# Writes a settings file nested 131,000 levels deep (262,006 bytes, under the
# size limit) where the program looks for its settings: cmake -DFILE=... -P this.
string(REPEAT "[" 131000 open)
string(REPEAT "]" 131000 close)
file(WRITE ${FILE} "{\"a\":${open}${close}}")
