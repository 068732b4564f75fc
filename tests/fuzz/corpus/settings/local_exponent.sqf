 1.515E+02 
-3.39D+01 
"C:\DATA,X"
  *.TXT,more
-10 
L
 15 
 0 
