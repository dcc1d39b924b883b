module(..., package.seeall)
function datosperfil (nivel)
local perfil =  { x={},y={}}
if nivel == 1 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 2 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 3 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 4 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 5 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 6 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 7 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 8 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 9 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 10 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 11 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 12 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 13 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 14 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 15 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 16 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 17 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 18 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
if nivel == 19 then
  perfil = {
    x= {0, -5, 30, 30, },
    y= {550, 550, 440, -100000, }
    }
end
if nivel == 20 then
  perfil = {
    x= {0, 1, },
    y= {400, 400, }
    }
end
return perfil
end
